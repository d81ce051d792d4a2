; The peer that the silent benchmark times beside the setup: a store-only NSIS installer of the same
; payload doing the same job as SylvSetup.exe /VERYSILENT on a machine without Sylv. It writes the same
; files (the product's, the uninstaller and the language modules) into the native Program Files, the
; same compatibility value and Uninstall entry values (the folder's size measured after the files), and
; the same three shortcuts; it is started with /S. Its data are stored as they are and not checked
; (no compression, no CRC pass). Built for timing only, never shipped.
; makensis -DPAYLOAD=DIR -DMODULES=DIR -DOUTFILE=FILE -DPUBLISHER=NAME -DSITE=URL peer_installer.nsi
Unicode true
SetCompress off
CRCCheck off
; Each file stored once for itself, as the setup carries it, even where two archives are alike.
SetDatablockOptimize off
RequestExecutionLevel admin
Name "Sylv"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Sylv"

!include "FileFunc.nsh"

!define ENTRY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sylv"
!define HELP "${SITE}/Sylv.htm"

Section
  SetShellVarContext all
  SetRegView 64
  SetOutPath "$INSTDIR\language"
  File "/oname=!codes.lng" "${MODULES}/codes.lng"
  File "${MODULES}/polish.lng"
  File "${MODULES}/portugues_br.lng"
  File "${MODULES}/ukrainian.lng"
  File "${MODULES}/english.lng"
  File "${MODULES}/french.lng"
  File "${MODULES}/japanese.lng"
  File "${MODULES}/korean.lng"
  File "${MODULES}/Simplified_Chinese.lng"
  File "${MODULES}/italian.lng"
  File "${MODULES}/czech.lng"
  File "${MODULES}/spanish.lng"
  File "${MODULES}/german.lng"
  File "${MODULES}/russian.lng"
  File "${MODULES}/belarussian.lng"
  File "${MODULES}/serbian.lng"
  File "${MODULES}/bulgarian.lng"
  SetOutPath "$INSTDIR"
  File "${PAYLOAD}/bass.dll"
  File "${PAYLOAD}/bassflac.dll"
  File "${PAYLOAD}/bassmix.dll"
  File "${PAYLOAD}/basswma.dll"
  File "${PAYLOAD}/basswv.dll"
  File "${PAYLOAD}/uninstall.exe"
  File "${PAYLOAD}/volwake.exe"
  File "${PAYLOAD}/Sylv.exe"
  File "${PAYLOAD}/syac.3bs"
  File "${PAYLOAD}/sybf.cok"
  File "${PAYLOAD}/sych.ics"
  File "${PAYLOAD}/sycu.3bs"
  File "${PAYLOAD}/syda.3bs"
  File "${PAYLOAD}/sydc.3bs"
  File "${PAYLOAD}/sydw.cok"
  File "${PAYLOAD}/syef.3bs"
  File "${PAYLOAD}/syes.3bs"
  File "${PAYLOAD}/syfl.cok"
  File "${PAYLOAD}/syfr.cok"
  File "${PAYLOAD}/syfw.3bs"
  File "${PAYLOAD}/sygh.cok"
  File "${PAYLOAD}/sygu.cok"
  File "${PAYLOAD}/syha.cok"
  File "${PAYLOAD}/syif.cok"
  File "${PAYLOAD}/syna.3bs"
  File "${PAYLOAD}/synb.3bs"
  File "${PAYLOAD}/syng.cok"
  File "${PAYLOAD}/synw.3bs"
  File "${PAYLOAD}/sylv.3bs"
  File "${PAYLOAD}/syrs.3bs"
  File "${PAYLOAD}/sywp.cok"

  WriteRegStr HKLM "Software\Microsoft\Windows NT\CurrentVersion\AppCompatFlags\Layers" "$INSTDIR\Sylv.exe" "DisableNXShowUI"
  WriteRegStr HKLM "${ENTRY}" "DisplayName" "Sylv"
  WriteRegStr HKLM "${ENTRY}" "UninstallString" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${ENTRY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /VERYSILENT'
  WriteRegStr HKLM "${ENTRY}" "DisplayIcon" "$INSTDIR\Sylv.exe"
  WriteRegStr HKLM "${ENTRY}" "DisplayVersion" "2.8.7d.202"
  WriteRegDWORD HKLM "${ENTRY}" "VersionMajor" 2
  WriteRegDWORD HKLM "${ENTRY}" "VersionMinor" 8
  WriteRegStr HKLM "${ENTRY}" "InstallLocation" "$INSTDIR"
  ${GetTime} "" "L" $0 $1 $2 $3 $4 $5 $6
  WriteRegStr HKLM "${ENTRY}" "InstallDate" "$2$1$0"
  WriteRegStr HKLM "${ENTRY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${ENTRY}" "URLInfoAbout" "${SITE}"
  WriteRegStr HKLM "${ENTRY}" "HelpLink" "${HELP}"
  WriteRegStr HKLM "${ENTRY}" "URLUpdateInfo" "${HELP}"

  CreateDirectory "$SMPROGRAMS\Sylv"
  CreateShortcut "$SMPROGRAMS\Sylv\Sylv.lnk" "$INSTDIR\Sylv.exe" "" "$INSTDIR\Sylv.exe" 0 SW_SHOWNORMAL "" "Forest ambient sounds"
  CreateShortcut "$DESKTOP\Sylv.lnk" "$INSTDIR\Sylv.exe" "" "$INSTDIR\Sylv.exe" 0 SW_SHOWNORMAL "" "Forest ambient sounds"
  CreateShortcut "$SMPROGRAMS\Sylv\Uninstall the program.lnk" "$INSTDIR\uninstall.exe" "" "$INSTDIR\uninstall.exe" 0 SW_SHOWNORMAL "" "Forest ambient sounds"

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${ENTRY}" "EstimatedSize" $0
SectionEnd
