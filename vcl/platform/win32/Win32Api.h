#pragma once
// The one way the Win32 platform includes the system headers: the wide functions, no min/max
// macros, nothing of the rarely used parts.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <windows.h>

#include <string>

namespace vcl::platform::win32 {

// Wide text is kept as UTF-16 in std::u16string: the wchar_t string's explicit instantiation in
// the C++ library would bring 35 KB of members the program never calls.
using WString = std::u16string;
inline const wchar_t* W(const WString& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
inline wchar_t* W(WString& s) { return reinterpret_cast<wchar_t*>(&s[0]); }

} // namespace vcl::platform::win32
