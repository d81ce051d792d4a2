// Settling an interrupted run before anything else, and what the user is told when it cannot be settled.
#include "setup/InterruptedRun.h"

#include "install/Transaction.h"
#include "setup/Dialogue.h"
#include "setup/SetupContext.h"

namespace setup {

namespace {

// The texts go to ErrorBox in the order English, then Russian; the path is put into both so that
// the user can find the file to remove.
void TellUnreadable(const std::string& journal) {
  ErrorBox("The journal of an interrupted installation cannot be read: " + journal +
               "\r\nIt is left as it is. Please remove it and run the setup again.",
           "Журнал прерванной установки не читается: " + journal +
               "\r\nОн оставлен как есть. Пожалуйста, удалите его и запустите установку ещё раз.");
}

// Here the user is not asked to remove the journal: it stays, so the next run can find it and try
// again.
void TellIncomplete(const std::string& journal) {
  ErrorBox("An interrupted installation could not be undone completely: " + journal +
               "\r\nPlease close the programs that use its files and run the setup again.",
           "Прерванную установку не удалось полностью отменить: " + journal +
               "\r\nПожалуйста, закройте программы, которые используют её файлы, и запустите установку ещё раз.");
}

}  // namespace

// RecoverInterruptedRun does the work; the switch turns its outcome into a note, a message where
// asked, and the answer whether the run may go on.
bool SettleInterruptedRun(const std::string& folder, bool tell, bool* settled) {
  install::Recovery recovery = install::RecoverInterruptedRun(folder);
  // Set before the switch, so the caller gets a value on every path. With no journal the function
  // gives true but `settled` is false.
  if (settled) *settled = recovery == install::Recovery::Undone || recovery == install::Recovery::Completed;
  switch (recovery) {
    case install::Recovery::None:
      return true;
    case install::Recovery::Undone:
      Note("An installation cut short was undone before this run: " + install::JournalPathOf(folder) +
           " is settled, its changes are as before it.");
      return true;
    case install::Recovery::Completed:
      Note("An installation that had completed was settled before this run: the files it kept are removed, "
           "and its journal " + install::JournalPathOf(folder) + ".");
      return true;
    case install::Recovery::Unreadable:
      NoteFailure("The journal " + install::JournalPathOf(folder) + " cannot be read; it is left as it is.");
      // `tell` governs only the message box; the failure is noted either way.
      if (tell) TellUnreadable(install::JournalPathOf(folder));
      return false;
    case install::Recovery::Incomplete:
      NoteFailure("The installation cut short could not be undone completely; its journal " +
                  install::JournalPathOf(folder) + " stays.");
      if (tell) TellIncomplete(install::JournalPathOf(folder));
      return false;
  }
  // An outcome outside the enumerators stops the run, as an unsettled one does.
  return false;
}

}  // namespace setup
