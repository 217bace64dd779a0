@echo off
rem Restores the program's database from the newest dump in the source folder chosen on the
rem backup folder screen (c:\kaynakpath.txt), or from the file given as the first argument.
setlocal
set "OPTIONS=%APPDATA%\Trovik\teravel-backup.cnf"
set "DUMP=%~1"
if not "%DUMP%"=="" goto restore
set "SOURCE=%~dp0yedekler"
if exist c:\kaynakpath.txt set /p SOURCE=<c:\kaynakpath.txt
for /f "delims=" %%f in ('dir /b /o:d "%SOURCE%\*.sql"') do set "DUMP=%SOURCE%\%%f"
:restore
if "%DUMP%"=="" (echo Geri yuklenecek yedek bulunamadi & pause & exit /b 1)
mysql --defaults-extra-file="%OPTIONS%" teravel < "%DUMP%"
pause
endlocal
