// The files the program uses, all under the working directory the host starts it in.
#pragma once

#include <QString>

struct StartupPaths
{
    QString configFile; // logs/config.xml
    QString logFile;    // logs/run.log
    QString windowIcon; // icon/plugin_402x.png

    static StartupPaths fromWorkingDirectory();
};
