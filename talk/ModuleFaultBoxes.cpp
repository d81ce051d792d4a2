// The faults the language unit meets, said as built-in error boxes.
#include "talk/ModuleFaultBoxes.h"

#include "lang/WideTexts.h"
#include "talk/BuiltInTexts.h"
#include "talk/Dialogue.h"

namespace setup {

namespace {

class FaultBoxes final : public lang::FaultTeller {
 public:
  void Tell(const std::string& english, const std::string& cyrillic) const override { ErrorBox(english, cyrillic); }
  void TellUnreadable(const std::string& fileName) const override {
    ErrorBox(CantHandleLanguageFile(lang::SystemWide(fileName)));
  }
};

}  // namespace

const lang::FaultTeller& ModuleFaultBoxes() {
  static const FaultBoxes boxes;
  return boxes;
}

}  // namespace setup
