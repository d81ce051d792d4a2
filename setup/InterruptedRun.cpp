// Settling an interrupted run before anything else, and what the user is told when it cannot be settled.
#include "setup/InterruptedRun.h"

#include "install/Transaction.h"
#include "setup/SetupContext.h"

namespace setup {

namespace {

void TellUnreadable(const std::string& journal) {
  ErrorBox("The journal of an interrupted installation cannot be read: " + journal +
               "\r\nIt is left as it is. Please remove it and run the setup again.",
           "Журнал прерванной установки не читается: " + journal +
               "\r\nОн оставлен как есть. Пожалуйста, удалите его и запустите установку ещё раз.");
}

void TellIncomplete(const std::string& journal) {
  ErrorBox("An interrupted installation could not be undone completely: " + journal +
               "\r\nPlease close the programs that use its files and run the setup again.",
           "Прерванную установку не удалось полностью отменить: " + journal +
               "\r\nПожалуйста, закройте программы, которые используют её файлы, и запустите установку ещё раз.");
}

}  // namespace

bool SettleInterruptedRun(const std::string& folder, bool tell, bool* settled) {
  install::Recovery recovery = install::RecoverInterruptedRun(folder);
  if (settled) *settled = recovery == install::Recovery::Settled;
  switch (recovery) {
    case install::Recovery::None:
    case install::Recovery::Settled:
      return true;
    case install::Recovery::Unreadable:
      if (tell) TellUnreadable(install::JournalPathOf(folder));
      return false;
    case install::Recovery::Incomplete:
      if (tell) TellIncomplete(install::JournalPathOf(folder));
      return false;
  }
  return false;
}

}  // namespace setup
