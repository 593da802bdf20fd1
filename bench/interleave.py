#!/usr/bin/env python3
"""Times a program against its minimal yardstick in interleaved runs.

Usage: interleave.py RUNS LABEL MINIMAL... -- TOOL...
       interleave.py --header

Each round runs both commands once, in alternating order, in the current
directory, with standard input and output on /dev/null. Prints one line: the
median wall time of each; tool / minimal as the median of the rounds' ratios,
of wall time and of CPU time (user + system, less disturbed by other load on
the machine); and the peak resident memory of each, from one more run under
/usr/bin/time (a child of this script would inherit the script's own peak).
A run that fails stops the benchmark.
"""
import os
import statistics
import subprocess
import sys
import time


def run(command):
    with open(os.devnull, "r+b") as null:
        start = time.perf_counter()
        pid = os.posix_spawnp(command[0], command, os.environ,
                              file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 0),
                                            (os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} failed with status {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime


def peak_kib(command):
    result = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(result.stderr.split()[-1])


def main():
    runs, label, rest = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    split = rest.index("--")
    commands = (rest[:split], rest[split + 1:])
    for command in commands:  # warm the page cache and the binaries
        run(command)
    walls, cpus = ([], []), ([], [])
    for round_number in range(runs):
        order = (0, 1) if round_number % 2 == 0 else (1, 0)
        for which in order:
            wall, cpu = run(commands[which])
            walls[which].append(wall)
            cpus[which].append(cpu)
    wall_ratio = statistics.median(t / m for m, t in zip(*walls))
    cpu_ratio = statistics.median(t / m if m else float("nan") for m, t in zip(*cpus))
    minimal, tool = (statistics.median(w) * 1000 for w in walls)
    peaks = [peak_kib(command) for command in commands]
    print(f"{label:<24} {minimal:9.1f} {tool:9.1f} {wall_ratio:6.3f} {cpu_ratio:6.3f}"
          f" {peaks[0]:8d} {peaks[1]:8d}", flush=True)


def header():
    print(f"{'':<24} {'minimal':>9} {'tool':>9} {'tool/minimal':>13} {'peak KiB':>17}")
    print(f"{'workload':<24} {'ms':>9} {'ms':>9} {'wall':>6} {'cpu':>6} {'minimal':>8}"
          f" {'tool':>8}", flush=True)


if __name__ == "__main__":
    if sys.argv[1:] == ["--header"]:
        header()
    else:
        main()
