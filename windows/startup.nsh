; The uninstaller takes away the log-in shortcuts that setup --at-login made for the installed
; program, in every user's Startup folder: it runs elevated, maybe as another user (an
; administrator's account) than the one who ran setup, so the program looks in each profile
; rather than in the uninstaller's own. Shortcuts to another copy of the program, and any not
; made by setup, stay. The lists are never touched.

Function un.PripomenRemoveStartupShortcuts
  ; Run in place (not from its copy in TEMP) means run by a new version's installer, which puts
  ; the same program back: the shortcuts stay.
  StrCmp $EXEDIR $INSTDIR done
  IfFileExists "$INSTDIR\pripomen-list.exe" 0 done
  nsExec::ExecToLog '"$INSTDIR\pripomen-list.exe" setup --remove --all-users'
  Pop $0
  done:
FunctionEnd
