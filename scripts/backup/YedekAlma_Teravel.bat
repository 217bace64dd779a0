@echo off
rem Backs the program's database up with mysqldump into the target folder chosen on the backup
rem folder screen (c:\hedefpath.txt), or into "yedekler" beside this file. The connection comes
rem from the option file the program writes before it starts this file.
setlocal
set "OPTIONS=%APPDATA%\Trovik\teravel-backup.cnf"
set "TARGET=%~dp0yedekler"
if exist c:\hedefpath.txt set /p TARGET=<c:\hedefpath.txt
if not exist "%TARGET%" mkdir "%TARGET%"
for /f "tokens=1-3 delims=/.- " %%a in ("%date%") do set "STAMP=%%c%%b%%a"
mysqldump --defaults-extra-file="%OPTIONS%" --single-transaction --routines --triggers teravel > "%TARGET%\teravel_%STAMP%.sql"
endlocal
