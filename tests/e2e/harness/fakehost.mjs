// A stand-in for the host application's process: any process whose id the test knows and can kill.
import { spawn } from "node:child_process";
import { once } from "node:events";

export function startFakeHost() {
  const process_ = spawn("sleep", ["3600"], { stdio: "ignore" });
  const exited = once(process_, "exit");
  return {
    pid: process_.pid,
    identityLine: (path = "-") => `i${process_.pid},${path}\n`,
    async kill() {
      if (process_.exitCode === null && process_.signalCode === null) process_.kill("SIGKILL");
      await exited;
    },
  };
}
