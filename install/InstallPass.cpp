// The installation pass and the installation of one payload item.
#include "install/InstallPass.h"

#include <windows.h>

#include <vector>

#include "context/SetupContext.h"
#include "install/Manifest.h"
#include "install/Payload.h"
#include "install/VersionCheck.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/Text.h"
#include "runtime/Win32.h"
#include "talk/BuiltInTexts.h"
#include "talk/Dialogue.h"
#include "transaction/Transaction.h"

namespace install {

namespace {

const DWORD kWaitStepMs = 128;
const int kWaitSteps = 65;
int failedItems = 0;
bool damageFound = false;

// The log names the Windows error that made the item fail. During the run's transaction the failure is
// told once, by the step that undoes the run; outside it the item's own box tells it.
void ReportItemFailure(Run& run, const std::wstring& what) {
  DWORD error = win::GetLastError();
  ++failedItems;
  const setup::BuiltInText cantInstall = setup::CantInstallFile(what);
  run.NoteFailure(L"Failed: " + what + L": " + lang::SystemWide(setup::ErrorText(error)), cantInstall);
  if (!run.Active()) setup::ErrorBox(cantInstall);
}

setup::Message OlderFileQuestion(const std::wstring& target, const VersionVerdict& verdict) {
  if (lang::SelectedModule >= 0)
    return setup::InterfaceMessage(setup::Tone::Question, lang::ModuleWideFormatBlock("olderfilever", {target}, false),
                                   lang::ModuleWide(lang::LangText("soundquest")));
  const setup::Fills fills{.path = target, .installed = verdict.installed, .packaged = verdict.packaged};
  return setup::BuiltInMessage(setup::Tone::Question, setup::BuiltIn(setup::TextId::OlderFileQuestion, fills),
                               setup::BuiltIn(setup::TextId::SoundQuestion));
}

// A run that asks nothing keeps the newer installed file, as No does.
setup::Message OlderFileQuestionKeepingTheNewer(const std::wstring& target, const VersionVerdict& verdict) {
  setup::Message question = OlderFileQuestion(target, verdict);
  question.standingAnswer = IDNO;
  return question;
}

int AskReplaceOlder(const std::wstring& target, const VersionVerdict& verdict) {
  return setup::Say(OlderFileQuestionKeepingTheNewer(target, verdict));
}

// Whatever fails, the target is either the installed file as it was or the complete new copy; during
// the run's transaction the installed file is kept aside until the run ends.
bool ReplaceWith(Run& run, const std::wstring& tempPath, const std::wstring& target) {
  return run.ReplaceKeeping(tempPath, target);
}

// The packaged copy is already on disk at tempPath; for a versioned kind the user decides when it is
// the older one.
bool Replace(Run& run, const std::wstring& tempPath, const std::wstring& target) {
  if (!ReplaceWith(run, tempPath, target)) return false;
  setup::NoteWide(L"Replaced: " + target);
  return true;
}

// Declined: the installed file stays; a copy that cannot be removed is a failure of the item.
bool KeepInstalled(const std::wstring& tempPath, const std::wstring& target, const VersionVerdict& verdict) {
  if (!win::DeleteFileW(tempPath.c_str())) return false;
  setup::NoteWide(L"Kept the newer installed file: " + target + L" (installed " + lang::SystemWide(verdict.installed) +
                  L", packaged " + lang::SystemWide(verdict.packaged) + L")");
  return true;
}

bool SettleReplacement(Run& run, const std::string& kind, const std::wstring& tempPath, const std::wstring& target) {
  if (!IsVersionedKind(kind)) return Replace(run, tempPath, target);
  VersionVerdict verdict = IsPackagedOlder(kind, tempPath, target);
  if (!verdict.older) return Replace(run, tempPath, target);
  setup::HideProgress();
  bool settled = AskReplaceOlder(target, verdict) == IDYES ? Replace(run, tempPath, target)
                                                           : KeepInstalled(tempPath, target, verdict);
  if (settled) setup::ShowProgress(L"", L"");
  return settled;
}

// An installed file is never written over: the copy beside it takes its place once it is whole.
WriteResult ReplaceInstalled(Run& run, const PayloadView& view, const std::string& kind, const std::wstring& target) {
  std::wstring tempPath = TempPathFor(target);
  if (!run.RecordReplacement(tempPath, target)) return WriteResult::Failed;
  WriteResult copied = WritePayloadFile(view, tempPath, true);
  if (copied != WriteResult::Written) return copied;  // the failed copy is already gone
  if (SettleReplacement(run, kind, tempPath, target)) return WriteResult::Written;
  DWORD error = win::GetLastError();
  win::DeleteFileW(tempPath.c_str());  // a copy that could not take the file's place is of no use
  win::SetLastError(error);            // the failure's own error is the one to report
  return WriteResult::Failed;
}

// A new target has nothing to lose and is written straight.
WriteResult PlacePayload(Run& run, const PayloadView& view, const std::string& kind, const std::wstring& target) {
  if (fs::PathExists(target)) return ReplaceInstalled(run, view, kind, target);
  if (!run.RecordNewFile(target)) return WriteResult::Failed;
  WriteResult written = WritePayloadFile(view, target);
  if (written == WriteResult::Written) setup::NoteWide(L"Written: " + target);
  return written;
}

bool EnsureLanguageFolder(Run& run, const std::string& manifest) {
  if (manifest.find(".lng;") == std::string::npos) return true;
  std::wstring folder = setup::InstallDir + L"language\\";
  if (fs::FolderExists(folder) || (run.RecordFolder(folder) && win::CreateDirectoryW(folder.c_str(), nullptr))) return true;
  const setup::BuiltInText cantCreate = setup::CantCreateFolder(folder);
  run.NoteFailure(L"Failed: " + folder + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())), cantCreate);
  if (!run.Active()) setup::ErrorBox(cantCreate);
  return false;
}

// Gives the item's writer time to finish; a target that never appears is reported by its item name.
// A run that shows nothing looks first: it waits only while the target is missing.
void WaitForTarget(Run& run, const PayloadItem& item) {
  if (setup::RunQuietness != setup::Quietness::Shown && fs::PathExists(item.targetPath)) return;
  for (int sleeps = 1; sleeps <= kWaitSteps; ++sleeps) {
    win::Sleep(kWaitStepMs);
    if (fs::PathExists(item.targetPath)) return;
  }
  ReportItemFailure(run, lang::SystemWide(item.resourceName + "." + item.kind));
}

void InstallNextItem(Run& run, std::string& manifest, int k) {
  size_t end = manifest.find(';');
  PayloadItem item = SplitItem(manifest.substr(0, end), setup::InstallDir);
  setup::SetProgressText(item.targetPath);
  bool installed = InstallPayloadItem(run, item.resourceName, item.kind, item.targetPath);
  setup::SetProgressPos(k);
  // A failed item has been reported already: a target it never wrote is not waited for nor reported again.
  if (!damageFound && (installed || fs::PathExists(item.targetPath))) WaitForTarget(run, item);
  manifest.erase(0, end + 1);
}

// The run's journal learns every new file of the pass in one write; when that fails, each item's own
// record fails and reports it.
void RecordNewTargets(Run& run, const std::string& manifest) {
  run.RecordNewFiles(ManifestTargets(manifest, setup::InstallDir));
}

// A damaged setup file ends any pass: every later item would come from the same damaged file. In an
// all-or-nothing pass a failed item ends it as well, since the run is undone whatever follows.
bool PassMustStop(PassMode mode) { return damageFound || (mode == PassMode::AllOrNothing && failedItems > 0); }

}  // namespace

bool IsVersionedKind(const std::string& kind) {
  return kind == "exe" || kind == "pak" || kind == "3bs" || kind == "lng" || kind == "cok";
}

std::wstring PassCaption() {
  if (lang::SelectedModule >= 0) return lang::ModuleWide(lang::LangText("filesinstall") + "...");
  return setup::InBuiltInLanguage(setup::BuiltIn(setup::TextId::PassCaption));
}

bool InstallPayloadItem(Run& run, const std::string& resourceName, const std::string& kind, const std::wstring& targetPath) {
  PayloadView view;
  WriteResult result = LoadPayload(resourceName, kind, view) ? PlacePayload(run, view, kind, targetPath) : WriteResult::Failed;
  ReleasePayload(view);
  // A damaged item is told once for the whole run, by the step that undoes it.
  if (result == WriteResult::Damaged) {
    damageFound = true;
    run.NoteFailure(lang::SystemWide("Damaged: " + resourceName + "." + kind + " of the setup file is not as it was built"),
                   setup::SetupFileDamaged());
  }
  if (result == WriteResult::Failed) ReportItemFailure(run, targetPath);
  return result == WriteResult::Written;
}

int FailedItemCount() { return failedItems; }

bool PassFoundDamage() { return damageFound; }

bool RunInstallPass(Run& run, std::string& manifest, PassMode mode) {
  failedItems = 0;
  damageFound = false;
  int n = static_cast<int>(text::CountOf(manifest, ';'));
  if (n == 0) return false;
  setup::ShowProgress(PassCaption(), L"");
  setup::SetProgressPos(0);
  setup::SetProgressRange(n);
  if (!EnsureLanguageFolder(run, manifest)) {
    setup::HideProgress();
    return false;
  }
  RecordNewTargets(run, manifest);
  for (int k = 1; k <= n && !PassMustStop(mode); ++k) InstallNextItem(run, manifest, k);
  setup::HideProgress();
  return true;
}

}  // namespace install
