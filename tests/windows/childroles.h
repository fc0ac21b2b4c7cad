// What a copy of the Windows platform test program does when the tests start it as a child:
//   exit CODE       ends at once with that exit code;
//   sleep           waits, doing nothing, until it is killed;
//   window TITLE    shows a top-level window with that title (possibly empty), then "ready";
//   hidden-window TITLE  the same with a window that is never shown;
//   parent          starts a sleeping child of its own, writes that child's id, then waits;
//   brief-parent    starts a sleeping child of its own, writes that child's id, then ends;
//   end-tree        starts a sleeping child of its own, writes that child's id, then ends itself
//                   as the panel does when its host has gone: its descendants first, then itself.
// A child that the tests forget ends by itself after twenty minutes.
#pragma once

#include <string>
#include <vector>

// Runs the role named by the arguments that follow "--role" and returns the exit code.
int runChildRole(const std::vector<std::wstring> &arguments);
