#!/usr/bin/env python3
"""Measures the game against a server that sends without end, side by side for several builds.

    scripts/bad_servers.py --server build/torvane-server PROGRAM [PROGRAM...] [--work FOLDER] [--most-gib N]

For each program, and for a server that announces 4 GiB and sends it fast and one whose chunked body never ends, it
walks from the title of a saved team into the rankings through a stand-in that plays that server for the first
requests (sending all of the 4 GiB, and as much without end), and prints the peak memory and how the walk ended (played, the game's message, crash, hang). The programs run
with their address space bounded to --most-gib GiB (8 by default), so that a build that keeps every byte fails there
instead of filling the machine.
"""

import argparse
import resource
import sys
import threading
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "journeys"))
import damage_replies  # noqa: E402

KINDS = ["4 GiB", "endless"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("programs", type=Path, nargs="+")
    parser.add_argument("--server", type=Path, required=True)
    parser.add_argument("--work", type=Path, default=Path("/tmp/bad_servers"))
    parser.add_argument("--most-gib", type=int, default=8)
    args = parser.parse_args()

    work = args.work.resolve()
    setup = damage_replies.prepare(args.programs[-1].resolve(), args.server.resolve(), work, ["en"])
    # From here on every program that starts inherits the bound; the server has started already.
    bound = args.most_gib << 30
    resource.setrlimit(resource.RLIMIT_AS, (bound, bound))
    rows = []
    try:
        for number, program in enumerate(args.programs):
            for kind in KINDS:
                folder = work / f"{number}_{kind.replace(' ', '_')}"
                folder.mkdir(parents=True, exist_ok=True)
                data_dir = damage_replies.walk_folder(setup, "rankings", "en", folder)
                stand_in = damage_replies.StandIn(setup.server.address, kind, 1.0, "1")
                stand_in.most_bytes = (4 << 30) + (1 << 20)
                threading.Thread(target=stand_in.serve_forever, daemon=True).start()
                try:
                    code, peak, out = damage_replies.run(program.resolve(), data_dir, stand_in.url,
                                                         damage_replies.WALKS["rankings"]["en"], folder, "en", "walk")
                finally:
                    stand_in.closing.set()
                    stand_in.shutdown()
                    stand_in.server_close()
                verdict = damage_replies.classify(code, out, "en")
                rows.append((str(program), kind, peak // 1024, verdict, code))
                print(f"{program}  {kind:<8} {peak // 1024:>7} MiB  {verdict} (exit {code})", flush=True)
    finally:
        setup.server.stop()
    print("\nprogram, server, peak MiB, outcome")
    for row in rows:
        print(f"  {row[0]}  {row[1]:<8} {row[2]:>7}  {row[3]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
