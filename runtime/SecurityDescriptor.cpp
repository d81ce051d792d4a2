// Security descriptors through the seam, freed with the object that holds them.
#include "runtime/SecurityDescriptor.h"

#include "runtime/Win32.h"

namespace win {

SecurityDescriptor::SecurityDescriptor(const wchar_t* sddl) {
  PSECURITY_DESCRIPTOR made = nullptr;
  if (ConvertStringSecurityDescriptorToSecurityDescriptorW.Available() &&
      ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &made, nullptr))
    attributes_.lpSecurityDescriptor = made;
}

SecurityDescriptor::~SecurityDescriptor() {
  if (attributes_.lpSecurityDescriptor) LocalFree(attributes_.lpSecurityDescriptor);
}

}  // namespace win
