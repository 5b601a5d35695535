@echo off
rem Puts the schematic that report.htm shows beside it. The program starts this
rem after every report, from the program folder, with the report folder in TEMP.
rem Only the one file name below is ever written, and never through a link.
setlocal
if not defined TEMP exit /b 0
cd /d "%~dp0" || exit /b 1
set "target=%TEMP%\tervex-schematic.jpg"
if exist "%target%\*" exit /b 1
set "attributes="
if exist "%target%" for %%F in ("%target%") do set "attributes=%%~aF"
rem The ninth attribute letter is "l" for a symbolic link or junction.
if defined attributes if /i "%attributes:~8,1%"=="l" exit /b 1
copy /y /b "images\schematic.jpg" "%target%" >nul || exit /b 1
exit /b 0
