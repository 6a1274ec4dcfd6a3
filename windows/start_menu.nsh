; The Start menu's entries beside the uninstaller's: the reminders in a console that waits for a
; key, and the edit of the birthday list, both on the lists' folder that setup makes in the
; profile of whoever starts them (cmd expands %USERPROFILE% then). Named in Czech where Windows
; speaks Czech to the user, else in English. This file is UTF-8, for those names.

!macro PRIPOMEN_START_MENU_NAMES
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  IntOp $0 $0 & 0x3FF
  StrCpy $1 "Reminders"
  StrCpy $2 "Edit the birthday list"
  StrCpy $3 "The birthdays and name days of today and the days ahead"
  StrCpy $4 "Your list of birthdays and name days in Notepad"
  IntCmp $0 0x05 0 +5 +5  ; LANG_CZECH
    StrCpy $1 "Připomínky"
    StrCpy $2 "Upravit seznam narozenin"
    StrCpy $3 "Narozeniny a svátky dnes a v nejbližších dnech"
    StrCpy $4 "Váš seznam narozenin a svátků v Poznámkovém bloku"
!macroend

Function PripomenCreateStartMenu
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  !insertmacro PRIPOMEN_START_MENU_NAMES
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\$1.lnk" "$SYSDIR\cmd.exe" \
    '/c ""$INSTDIR\pripomen.exe" "%USERPROFILE%\pripomen" & pause"' \
    "$INSTDIR\pripomen.exe" 0 SW_SHOWNORMAL "" "$3"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\$2.lnk" "$SYSDIR\cmd.exe" \
    '/c ""$INSTDIR\pripomen-list.exe" edit "%USERPROFILE%\pripomen" || pause"' \
    "$INSTDIR\pripomen-list.exe" 0 SW_SHOWNORMAL "" "$4"
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Both languages' names: the language may have changed since the install.
Function un.PripomenDeleteStartMenu
  Delete "$SMPROGRAMS\$MUI_TEMP\Reminders.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\Edit the birthday list.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\Připomínky.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\Upravit seznam narozenin.lnk"
FunctionEnd
