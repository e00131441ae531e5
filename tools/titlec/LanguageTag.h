#pragma once
// The form of a language tag (BCP 47): language[-script][-region]*(-variant)*(-extension)
// [-x-private], a private-use tag (x-...), or one of the irregular tags kept from before that
// form. Only the form is checked, not whether a subtag is registered.
#include <string>

namespace titlec {

class LanguageTag {
public:
    // "" when tag is well formed, else what is wrong with it.
    static std::string Check(const std::string& tag);
};

} // namespace titlec
