#pragma once
// A callable the platform keeps or hands on (a timer's, an idle call's, the loop's test for its
// end): a function and the few bytes it works on, copied as they are. Only a small callable
// that copies as plain bytes fits (a lambda that captures this and up to three values), checked
// when it is made; so keeping one allocates nothing, and each lambda brings only its own call,
// without the code to copy and destroy it that a std::function holds beside it.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace vcl::platform::x11 {

template <class Signature>
class X11Callback;

template <class R, class... Args>
class X11Callback<R(Args...)> {
public:
    X11Callback() = default;
    X11Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, X11Callback> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    X11Callback(F f) : call_(&Call<F>)
    {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F> &&
                          sizeof(F) <= sizeof(data_) && alignof(F) <= alignof(void*),
                      "an X11Callback holds only a small callable that copies as plain bytes");
        ::new (static_cast<void*>(data_)) F(f);
    }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) const { return call_(data_, std::forward<Args>(args)...); }

private:
    template <class F>
    static R Call(const void* data, Args... args)
    {
        return (*std::launder(static_cast<const F*>(data)))(std::forward<Args>(args)...);
    }

    R (*call_)(const void*, Args...) = nullptr;
    alignas(void*) unsigned char data_[4 * sizeof(void*)]; // the callable's bytes; the rest unset
};

} // namespace vcl::platform::x11
