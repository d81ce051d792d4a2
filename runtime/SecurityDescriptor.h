// A security descriptor written in Windows' descriptor language (SDDL), for what the programs make with
// rights of its own rather than those of the folder around it.
#pragma once

#include <windows.h>

namespace win {

class SecurityDescriptor {
 public:
  // Made from `sddl`; when Windows cannot make it, Attributes() is null and an object made with it takes
  // the rights Windows gives by default.
  explicit SecurityDescriptor(const wchar_t* sddl);
  ~SecurityDescriptor();
  SecurityDescriptor(const SecurityDescriptor&) = delete;
  SecurityDescriptor& operator=(const SecurityDescriptor&) = delete;

  // The attributes that give a new file or folder these rights (not inherited by child processes), or null.
  SECURITY_ATTRIBUTES* Attributes() { return attributes_.lpSecurityDescriptor ? &attributes_ : nullptr; }

 private:
  SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

}  // namespace win
