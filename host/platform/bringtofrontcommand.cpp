/*
 * Puts the process id into the script as plain decimal digits: for 4711 the first line is "set
 * processID to 4711 ".
 */
#include "bringtofrontcommand.h"

std::vector<std::string> bringToFrontArguments(ProcessId pid)
{
    const std::string script = "set processID to " + std::to_string(pid)
                               + " \n"
                                 "tell application \"System Events\" to set frontmost of every "
                                 "process whose unix id is processID to true";
    return {"/usr/bin/osascript", "-e", script};
}
