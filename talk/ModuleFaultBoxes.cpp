// The faults the language unit meets, said as built-in error boxes.
#include "talk/ModuleFaultBoxes.h"

#include "lang/WideTexts.h"
#include "talk/BuiltInTexts.h"
#include "talk/Dialogue.h"

namespace setup {

namespace {

class FaultBoxes final : public lang::FaultTeller {
 public:
  void TellMissing(const std::string& fileName) const override {
    ErrorBox(BuiltIn(TextId::ModuleMissing, {.name = fileName}));
  }
  void TellFaulty(const std::string& fileName) const override {
    ErrorBox(BuiltIn(TextId::ModuleFaulty, {.name = fileName}));
  }
  void TellUnreadable(const std::string& fileName) const override {
    ErrorBox(BuiltIn(TextId::CantHandleLanguageFile, {.path = lang::SystemWide(fileName)}));
  }
};

}  // namespace

const lang::FaultTeller& ModuleFaultBoxes() {
  static const FaultBoxes boxes;
  return boxes;
}

}  // namespace setup
