#!/usr/bin/env python3
"""Plays hostile clients against a torvane-server on this machine, and says which of the server's promises held.

    hostile_clients.py --server build/torvane-server   starts a server of its own on a scratch database
    hostile_clients.py --url http://127.0.0.1:8132/    tries one that runs already, on loopback only

Each try is bounded in count and in time (--seconds, for all of them); --short makes them fewer and smaller, for CI.
It prints each try and whether the promise held, and exits 1 when one broke. A server that it starts gets a small
disk limit, so that the refusal past it can be seen; one that runs already is not filled. With --server, the tries of
the clock, the hourly allowances and the full disk each start one more of their own, and read its database after.
Without --short, guessing waits for the next ten-minute mark of the server's steady clock, up to ten minutes.
"""
import argparse
import base64
import hashlib
import ipaddress
import os
import re
import resource
import selectors
import socket
import sqlite3
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

QUERY_KEY = b"t7q"
SEND_MARK = 0x454E4421
SCRIPT_FOLDER = "/android/gm132/cgi/"
SUPPORT_DESK = "/helpdesk/save.php?pid=132&ver=1"
MOST_MISSES = 20
MOST_PER_ADDRESS = 256
MEGABYTE = 1024 * 1024


class Broken(Exception):
    pass


class Server:
    """Where the server listens, and how to speak its protocol."""

    def __init__(self, url, source=None):
        parts = urllib.parse.urlsplit(url)
        host = parts.hostname or ""
        if host != "localhost" and not ipaddress.ip_address(host).is_loopback:
            raise SystemExit(f"hostile_clients.py: {host} is not this machine; only loopback servers are tried")
        self.url, self.host, self.port, self.source = url, host, parts.port or 80, source
        self.last_status = None

    def seen_from(self, source):
        """The same server, reached from another loopback address, which it counts apart."""
        return Server(self.url, source)

    def connect(self, timeout=15):
        source = (self.source, 0) if self.source else None
        return socket.create_connection((self.host, self.port), timeout=timeout, source_address=source)

    def exchange(self, raw, timeout=15):
        """Sends raw bytes and returns the body of the reply, or None when the server closed without one."""
        with self.connect(timeout) as peer:
            peer.sendall(raw)
            reply = b""
            while chunk := peer.recv(65536):
                reply += chunk
        head, _, body = reply.partition(b"\r\n\r\n")
        status = re.match(rb"HTTP/1\.[01] (\d{3})", head)
        self.last_status = int(status.group(1)) if status else None
        return body if head.startswith(b"HTTP/") else None

    @staticmethod
    def raw_request(target, body=b""):
        if not body:
            return f"GET {target} HTTP/1.1\r\nHost: x\r\n\r\n".encode()
        return f"POST {target} HTTP/1.1\r\nHost: x\r\nContent-Length: {len(body)}\r\n\r\n".encode() + body

    def request(self, target, body=b""):
        return self.exchange(self.raw_request(target, body))

    def raw_call(self, script, query="", body=b"", userid=None):
        """A script's request the way the game sends it: a scrambled query, digests and the mark after the body."""
        pairs = [pair.split("=", 1) for pair in query.split("&") if pair]
        if userid is not None:
            pairs.append(["userid", str(userid)])
        inner = "".join(f"&{key}={urllib.parse.quote(value, safe='')}" for key, value in pairs) + "&pid=132"
        scrambled = base64.b64encode(bytes(b ^ QUERY_KEY[i % len(QUERY_KEY)] for i, b in enumerate(inner.encode())))
        target = f"{SCRIPT_FOLDER}{script}?_1={urllib.parse.quote(scrambled.decode(), safe='')}"
        target += f"&_2={hashlib.md5(scrambled).hexdigest()}"
        if body:
            target += f"&_3={hashlib.md5(body).hexdigest()}"
            body += struct.pack(">I", SEND_MARK)
        return self.raw_request(target, body)

    def call(self, script, query="", body=b"", userid=None):
        """Runs a script and returns the body of its reply."""
        return self.exchange(self.raw_call(script, query, body, userid)) or b""


def block(data):
    if data is None:
        return struct.pack(">i", -1)
    data = data.encode() if isinstance(data, str) else data
    return struct.pack(">i", len(data)) + data


def row(friend_id, columns, number=0):
    body = struct.pack(">iiiii", 1, -1, int(friend_id), number, len(columns))
    return body + b"".join(block(name) + block(value) for name, value in columns)


def error_code(reply):
    """The protocol's error number of a refusal, or None for a reply that was no refusal."""
    lines = reply.split(b"\n")
    return int(lines[1]) if lines[0] == b"NG" and len(lines) > 1 and lines[1].isdigit() else None


class Player:
    logins = 0

    def __init__(self, server):
        self.server = server
        Player.logins += 1
        lines = server.call("login.php", "c=JP").decode(errors="replace").split("\n")
        if lines[0] != "OK":
            raise Broken(f"a new player could not log in: {lines}")
        self.userid, self.friend_id = lines[3], lines[4]

    def call(self, script, query="", body=b""):
        return self.server.call(script, query, body, self.userid)

    def set(self, columns):
        return self.call("gamedata.php", "mode=set", row(self.friend_id, columns))

    def update(self, other, columns):
        return self.call("gamedata.php", "mode=upd", row(other.friend_id, columns))

    def read(self, other, column):
        reply = self.call("gamedata.php", "mode=get", row(other.friend_id, [(column, None)]))
        if not reply.startswith(b"OK\n"):
            raise Broken(f"reading {column} failed: {reply[:60]!r}")
        part = reply[3:]
        offset = 4 + 16
        (length,) = struct.unpack_from(">i", part, offset)
        offset += 4 + length
        (length,) = struct.unpack_from(">i", part, offset)
        return None if length < 0 else part[offset + 4 : offset + 4 + length].decode()

    def race(self, other, key, won):
        query = (f"mode=add&friendid={self.friend_id}&vs_friendid={other.friend_id}&key={key}&info=team"
                 f"&result={1 if won else 0}&my_score=16&vs_score=-16")
        return self.call("arena_log.php", query, b"car")


class Trial:
    def __init__(self, seconds):
        self.deadline = time.monotonic() + seconds
        self.broken = 0

    def check(self, promise, held, detail=""):
        print(f"  {'held  ' if held else 'BROKEN'}  {promise}{f' ({detail})' if detail else ''}", flush=True)
        self.broken += not held

    def section(self, title):
        if time.monotonic() > self.deadline:
            raise Broken(f"out of time before: {title}")
        print(title, flush=True)


def refused(reply):
    return reply.startswith(b"NG\n")


def try_league(trial, players):
    trial.section("Another player's league point, money and grain")
    attacker, defender = players[0], players[1]
    defender.set([("v0", "500"), ("money", "100"), ("grain", "40"), ("defensed", "7")])
    standing = lambda: [attacker.read(defender, column) for column in ("v0", "money", "grain", "defensed")]
    for columns in ([("v0", "v0-2147483648")], [("v0", "v0+99999")], [("money", "money / 2")],
                    [("grain", "grain / 2")], [("defensed", "1"), ("v0", "v0-9999")]):
        trial.check(f"an update of {', '.join(v for _, v in columns)} on another's row is refused",
                    refused(attacker.update(defender, columns)))
    trial.check("the refused updates changed nothing", standing() == ["500", "100", "40", "7"], str(standing()))

    defeat = [("v0", "v0-16"), ("money", "money / 2"), ("grain", "grain / 2")]
    attacker.update(defender, defeat)
    attacker.race(defender, 1, True)
    trial.check("a reported race books its change", standing()[:3] == ["484", "50", "20"], str(standing()))
    for _ in range(3):
        attacker.update(defender, defeat)
        attacker.race(defender, 1, True)
    trial.check("a replayed change and race book nothing more", standing()[:3] == ["484", "50", "20"], str(standing()))
    attacker.update(defender, [("v0", "v0-40")])
    attacker.race(defender, 2, True)
    trial.check("one race moves no more than a race's step", standing()[0] == "484", str(standing()))
    defender.set([("v0", "v0+7")])
    trial.check("the defender's own correction still works", standing()[0] == "491", str(standing()))
    for key in range(10, 20):
        attacker.update(defender, defeat)
        attacker.race(defender, key, True)
    after = standing()
    trial.check("invented races move the defender only as often as the game starts races",
                int(after[0]) >= 491 - 4 * 31 and after[1:3] == ["50", "20"], str(after))


def try_other_accounts(trial, players):
    trial.section("Other players' ids, on every script that names its sender")
    attacker, victim = players[0], players[2]
    victim.set([("v0", "300"), ("s_info", "'mine'")])
    code = victim.call("migration.php", "mode=start", b"save")[3:].decode()
    named = {
        "arena_log.php": ["mode=clear", "mode=list&time=0", "mode=data&vs_friendid=1&key=1",
                          f"mode=add&vs_friendid={attacker.friend_id}&key=9&result=1&my_score=1&vs_score=1&info=x"],
        "gamedata.php": ["mode=rank&get=v0&where=is_alive=1&column=v0&top=3&self=1&order=DESC"],
    }
    for script, queries in named.items():
        for query in queries:
            reply = attacker.call(script, f"{query}&friendid={victim.friend_id}")
            trial.check(f"{script} {query.split('&')[0]} as another player is refused", refused(reply))
    trial.check("another's text columns cannot be written",
                refused(attacker.update(victim, [("s_info", "'taken'")])))
    trial.check("another's migration cannot be cancelled",
                refused(attacker.call("migration.php", f"mode=cancel&pw={code}")))
    trial.check("another's account cannot be deleted",
                refused(attacker.call("user_operation.php", "mode=2", struct.pack(">i", int(victim.userid)))))
    trial.check("the victim's row is as it was",
                [victim.read(victim, "v0"), victim.read(victim, "s_info")] == ["300", "mine"])
    for script in ("gamedata.php", "arena_log.php", "savedata.php", "migration.php", "friend/friend_get.php",
                   "regist_score.php", "gift.php"):
        reply = attacker.server.call(script, "mode=num", b"", userid=-7)
        trial.check(f"{script} with an unknown user id is refused", refused(reply))


def try_guessing(trial, server, players):
    trial.section("Guessing user ids from an address that players share")
    for guess in range(MOST_MISSES + 5):
        server.call("gamedata.php", "mode=num", userid=-(guess + 1))
    trial.check("guesses past the allowance are refused as such",
                b"Too many" in server.call("gamedata.php", "mode=num", userid=-99))
    trial.check("a player at the same address still plays",
                players[1].call("gamedata.php", "mode=num").startswith(b"OK\n"))


def try_slow_peers(trial, server, count, trickle):
    trial.section(f"Slow peers: {count} connections that send a byte and wait")
    slow = []
    try:
        for _ in range(count):
            peer = server.connect()
            peer.sendall(b"P")
            slow.append(peer)
        started = time.monotonic()
        reply = server.call("version.php")
        took = time.monotonic() - started
        trial.check("a normal request is answered within a second", reply.startswith(b"OK\n") and took < 1,
                    f"{took * 1000:.0f} ms")
    finally:
        for peer in slow:
            peer.close()
    if not trickle:
        return
    with server.connect(timeout=30) as peer:
        started = time.monotonic()
        try:
            for byte in b"POST / HTTP/1.1\r\n":
                peer.sendall(bytes([byte]))
                peer.settimeout(2)
                try:
                    if peer.recv(1) == b"":
                        break
                except socket.timeout:
                    pass
                if time.monotonic() - started > 25:
                    break
        except OSError:
            pass
        took = time.monotonic() - started
        trial.check("a peer that trickles its request is dropped at its deadline", took < 20, f"after {took:.1f} s")


def try_malformed(trial, server, player):
    trial.section("Malformed, oversized and escaping requests")
    trial.check("a 40 KB request line is refused",
                (server.request("/?" + "x" * 40_000) or b"NG").startswith(b"NG"))
    oversized = server.call("savedata.php", "mode=set", b"x" * (9 * MEGABYTE))
    trial.check("a 9 MB body is refused", refused(oversized) or server.last_status == 413, f"status {server.last_status}")
    answer = server.exchange(b"nonsense\n")
    trial.check("a line that is no request gets no reply from the service",
                answer is None or server.last_status == 400, f"status {server.last_status}")
    for path in ("/../../../../etc/passwd", "/android/gm132/cgi/../../../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd"):
        trial.check(f"{path} reads no file outside", b"root:" not in (server.request(path) or b""))
    for where in ("v0=1 OR 1=1", "s0='a' OR 'b'", "v0=1;DROP TABLE users"):
        reply = server.call("gamedata.php", f"mode=search&count=3&get=v0&where={where}", userid=player.userid)
        trial.check(f"a search where {where!r} is refused", refused(reply))
    trial.check("the server still answers", server.call("version.php").startswith(b"OK\n"))


def stall(server, raw, count, receive_buffer=None):
    """Opens `count` connections that each send `raw` and then read nothing."""
    peers = []
    for _ in range(count):
        peer = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        if receive_buffer:
            peer.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
        if server.source:
            peer.bind((server.source, 0))
        peer.settimeout(15)
        peer.connect((server.host, server.port))
        peer.sendall(raw)
        peers.append(peer)
    return peers


def ended_within(peers, seconds):
    """How many of the peers the server closes within `seconds` from now, and the bytes that each had received."""
    deadline = time.monotonic() + seconds
    ended, received = 0, []
    for peer in peers:
        got = 0
        try:
            while True:
                peer.settimeout(max(0.01, deadline - time.monotonic()))
                chunk = peer.recv(1 << 20)
                if not chunk:
                    ended += 1
                    break
                got += len(chunk)
        except socket.timeout:
            pass
        except OSError:
            ended += 1
        received.append(got)
    return ended, received


def timed_request(server):
    """Whether a normal request was answered, and how long it took; one that is not answered in 15 s is not."""
    started = time.monotonic()
    try:
        answered = server.call("version.php").startswith(b"OK\n")
    except OSError:
        answered = False
    return answered, time.monotonic() - started


def close_all(peers):
    for peer in peers:
        peer.close()


class Watch(threading.Thread):
    """Reads all that the server sends to each of the peers, and notes when it closes each."""

    def __init__(self, peers):
        super().__init__(daemon=True)
        self.selector = selectors.DefaultSelector()
        for peer in peers:
            peer.setblocking(False)
            self.selector.register(peer, selectors.EVENT_READ)
        self.ended = {}
        self.stopping = threading.Event()
        self.start()

    def run(self):
        while self.selector.get_map() and not self.stopping.is_set():
            for key, _ in self.selector.select(0.05):
                try:
                    chunk = key.fileobj.recv(1 << 20)
                except BlockingIOError:
                    continue
                except OSError:
                    chunk = b""
                if not chunk:
                    self.ended[key.fileobj] = time.monotonic()
                    self.selector.unregister(key.fileobj)

    def ended_by(self, peers, moment):
        return sum(self.ended.get(peer, float("inf")) <= moment for peer in peers)

    def stop(self):
        self.stopping.set()
        self.join()


def try_announced_bodies(trial, server, count, wait_for_deadline):
    trial.section(f"Heads that announce their bodies wrongly: {count} peers of each kind that send one and wait")
    post = "POST /android/gm132/cgi/version.php HTTP/1.1\r\nHost: x\r\n"
    refusable = {
        "no length on a POST": post + "\r\n",
        "two lengths": post + "Content-Length: 5\r\nContent-Length: 5\r\n\r\n",
        "a negative length": post + "Content-Length: -5\r\n\r\n",
        "a length beyond any body": post + "Content-Length: 99999999999\r\n\r\n",
        "a blank before the colon": post + "Content-Length : 5\r\n\r\n",
    }
    waiting = {
        "a chunked body": post + "Transfer-Encoding: chunked\r\n\r\n",
        "a head that never ends": post + "Content-Length: 5\r\n",
    }
    sent = {}
    stalled = {}
    for kind, head in {**refusable, **waiting}.items():
        sent[kind] = time.monotonic()
        stalled[kind] = stall(server, head.encode(), count)
    watch = Watch([peer for peers in stalled.values() for peer in peers])
    try:
        answered, took = timed_request(server)
        trial.check(f"with {count * len(stalled)} such peers, a normal request is answered within a second",
                    answered and took < 1, f"{took * 1000:.0f} ms")
        time.sleep(1)
        for kind in refusable:
            ended = watch.ended_by(stalled[kind], sent[kind] + 1)
            trial.check(f"peers with {kind} are sent away at once", ended == count,
                        f"{ended} of {count} within 1 s of sending")
        if wait_for_deadline:
            never = stalled["a head that never ends"]
            finish = time.monotonic() + 20
            while watch.ended_by(never, finish) < count and time.monotonic() < finish:
                time.sleep(0.1)
            ended = watch.ended_by(never, sent["a head that never ends"] + 15)
            trial.check("peers whose head never ends are dropped at their deadline", ended == count,
                        f"{ended} of {count} within 15 s")
    finally:
        watch.stop()
        for peers in stalled.values():
            close_all(peers)


def try_unread_replies(trial, server, player, count, rows, wait_for_deadline):
    trial.section(f"Replies that nobody reads: {count} peers that ask for {rows / 2:.0f} MB and never read it")
    player.set([("d0", "a" * 250_000), ("d1", "b" * 250_000)])
    body = struct.pack(">i", rows) + row(player.friend_id, [("d0", None), ("d1", None)])[4:] * rows
    raw = server.raw_call("gamedata.php", "mode=get", body, player.userid)
    peers = stall(server, raw, count, receive_buffer=4096)
    try:
        # The server makes the replies one at a time: wait until it has begun to send each, for 10 seconds at most.
        begun = time.monotonic() + 10
        for peer in peers:
            peer.settimeout(max(0.01, begun - time.monotonic()))
            try:
                peer.recv(1, socket.MSG_PEEK)
            except socket.timeout:
                pass
        answered, took = timed_request(server)
        trial.check(f"with {count} unread replies, a normal request is answered within a second",
                    answered and took < 1, f"{took * 1000:.0f} ms")
        if wait_for_deadline:
            time.sleep(10)
            ended, received = ended_within(peers, 5)
            whole = sum(size > rows * 500_000 for size in received)
            trial.check("peers that do not take their reply are dropped after their 10 seconds",
                        ended == count and whole == 0, f"{ended} of {count} dropped, {whole} took all of it")
    finally:
        close_all(peers)


def try_large_heads(trial, server, count, seconds):
    trial.section(f"Large heads: {count} peers that send 90 KB heads of 45,000 lines and then drip their bodies")
    head = b"POST /android/gm132/cgi/time.php HTTP/1.1\r\nContent-Length: 1000\r\n" + b"a\n" * 45_000 + b"\r\n\r\n"
    peers = stall(server, head, count)
    stop = threading.Event()
    def drip():
        for peer in peers:
            peer.setblocking(False)
        while not stop.wait(0.1):
            for peer in peers:
                try:
                    peer.send(b"x")
                except OSError:
                    pass
    dripper = threading.Thread(target=drip)
    dripper.start()
    try:
        times = []
        finish = time.monotonic() + seconds
        while time.monotonic() < finish:
            answered, took = timed_request(server)
            times.append(took if answered else float("inf"))
            time.sleep(0.2)
        trial.check(f"with {count} large heads dripping, every normal request is answered within a second",
                    max(times) < 1, f"slowest of {len(times)}: {max(times) * 1000:.0f} ms")
    finally:
        stop.set()
        dripper.join()
        close_all(peers)


def still_open(peers):
    """How many of the peers the server has not closed."""
    held = 0
    for peer in peers:
        peer.setblocking(False)
        try:
            held += peer.recv(1, socket.MSG_PEEK) != b""
        except BlockingIOError:
            held += 1
        except OSError:
            pass
    return held


def upload_beside(server, player, crowd):
    """Sends half of a 250 KB upload, lets `crowd` open another address's connections, and then sends the rest.
    Returns whether the upload was kept, how long it took, and the crowd's connections, still open."""
    upload = "u" * 250_000
    player.set([("d0", "before")])
    raw = server.raw_call("gamedata.php", "mode=set", row(player.friend_id, [("d0", upload)]), player.userid)
    peers = []
    reply = b""
    started = time.monotonic()
    try:
        with server.connect() as uploader:
            uploader.sendall(raw[: len(raw) // 2])
            peers = crowd(server.seen_from("127.0.0.2"))
            # The rest of the upload follows once the server has taken the crowd, as a slow link's would.
            time.sleep(1)
            uploader.sendall(raw[len(raw) // 2 :])
            while chunk := uploader.recv(65536):
                reply += chunk
    except OSError as error:
        reply += f" ({type(error).__name__})".encode()
    took = time.monotonic() - started
    kept = reply.endswith(b"\r\n\r\nOK\n") and took < 10 and player.read(player, "d0") == upload
    return kept, f"{'answered' if reply.startswith(b'HTTP/') else 'dropped'} after {took:.1f} s", peers


def try_crowding(trial, server, player, count, large):
    trial.section(f"One address crowding the others: {count} idle connections, then {large} unfinished 7 MB bodies,"
                  " from 127.0.0.2 during uploads of 250 KB from 127.0.0.1")
    kept, detail, idle = upload_beside(server, player, lambda stranger: stall(stranger, b"", count))
    try:
        trial.check("an upload from another address is kept whole", kept, detail)
        held = still_open(idle)
        trial.check(f"one address holds at most {MOST_PER_ADDRESS} connections", held <= MOST_PER_ADDRESS,
                    f"{held} of {count} held")
        answered, took = timed_request(server)
        trial.check("a normal request from another address is answered within a second", answered and took < 1,
                    f"{took * 1000:.0f} ms")
    finally:
        close_all(idle)
    # Together more than the 256 MB that the server holds for all its connections.
    head = b"POST /android/gm132/cgi/time.php HTTP/1.1\r\nContent-Length: 8000000\r\n\r\n"
    def bodies(stranger):
        peers = []
        for _ in range(large):
            peers.append(stranger.connect())
            try:
                peers[-1].sendall(head + b"x" * (7 * MEGABYTE))
            except OSError:
                pass
        return peers
    kept, detail, unfinished = upload_beside(server, player, bodies)
    close_all(unfinished)
    trial.check("past the bytes that the server holds, an upload from another address is kept whole", kept, detail)

def try_flood(trial, server, total):
    trial.section(f"A flood of {total} requests from 16 clients at once")
    answered = []
    def client(count):
        for _ in range(count):
            try:
                answered.append(server.call("time.php").startswith(b"OK\n"))
            except OSError:
                answered.append(False)
    started = time.monotonic()
    threads = [threading.Thread(target=client, args=(total // 16,)) for _ in range(16)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    took = time.monotonic() - started
    trial.check("every request of the flood is answered", all(answered) and len(answered) == total // 16 * 16,
                f"{sum(answered)} of {total // 16 * 16} in {took:.1f} s, {len(answered) / took:.0f} a second")


def try_acknowledged(trial, player, count):
    trial.section(f"{count} acknowledged writes")
    player.set([("v1", "0")])
    acknowledged = sum(player.set([("v1", "v1+1")]) == b"OK\n" for _ in range(count))
    trial.check("each acknowledged write is kept", player.read(player, "v1") == str(acknowledged),
                f"{acknowledged} acknowledged")


def try_storage(trial, server, players, flood, full_disk):
    trial.section("Storage without an account")
    trial.check("a 4 MB cloud item is refused",
                refused(server.call("user.php", "mode=set_data&userid=club", b"c" * (4 * MEGABYTE))))
    trial.check("a 5 MB backup is refused", refused(players[0].call("savedata.php", "mode=set", b"s" * (5 * MEGABYTE))))
    uploads = [server.request(f"{SUPPORT_DESK}&file=save&index={i}&name=x", b"part" + struct.pack(">I", SEND_MARK))
               for i in range(30)]
    trial.check("support uploads from one address are limited", any(b"Too many" in (u or b"") for u in uploads),
                f"{sum((u or b'').startswith(b'OK') for u in uploads)} of 30 stored")
    if full_disk:
        replies = [player.call("savedata.php", "mode=set", bytes([65 + i]) * (3 * MEGABYTE))
                   for i, player in enumerate(players)]
        stored = sum(r.startswith(b"OK") for r in replies)
        trial.check("past the disk limit, a write is refused clearly", any(b"full" in r for r in replies),
                    f"{stored} of {len(replies)} backups stored")
        trial.check("a small write still fits", players[0].set([("v0", "1")]) == b"OK\n")
    made = 0
    for _ in range(flood):
        made += server.call("login.php", "c=JP").startswith(b"OK\n")
    trial.check("anonymous logins cannot make accounts without limit", made < flood,
                f"{made} of {flood} logins made an account")


def try_secrets(trial, database, output, players):
    trial.section("The credential, and the end")
    mode = stat.S_IMODE(os.stat(database).st_mode)
    trial.check("the database is for its owner alone", mode == 0o600, oct(mode))
    status, logged = output()
    trial.check("the server stops cleanly when asked", status == 0, f"status {status}")
    trial.check("no user id was logged", not any(re.search(rf"\b{p.userid}\b", logged) for p in players))


class OwnServer:
    """A server of one try's own, on a database that the try reads when the server has stopped."""

    def __init__(self, binary, database, *options):
        self.command = [binary, "--listen", "127.0.0.1:0", "--database", database, *options]
        self.database = database

    def __enter__(self):
        self.log = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen(self.command, stdout=subprocess.PIPE, stderr=self.log, text=True)
        started = self.process.stdout.readline().split()
        if not started:
            self.log.seek(0)
            raise Broken(f"a server of the try's own did not start: {self.log.read().strip()}")
        return Server(started[-1])

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait(10)
        self.log.close()

    def query(self, sql, *parameters):
        with sqlite3.connect(f"file:{self.database}?mode=ro", uri=True) as stored:
            return stored.execute(sql, parameters).fetchall()


def points_of(own, player):
    return own.query("SELECT v0 FROM gamedata WHERE friendid = ? AND number = 0", int(player.friend_id))[0][0]


def try_kept_back_races(trial, binary, folder):
    trial.section("Match races kept back into the next three hours, or booked at the end of their own")
    database = os.path.join(folder, "league.db")
    at = lambda clock: ("--now", clock)
    with OwnServer(binary, database, *at("2026-06-01T09:00:00Z")) as server:
        holder, late, first, second = [Player(server) for _ in range(4)]
        for victim in (first, second):
            victim.set([("v0", "1000")])
        for key in range(1, 5):
            holder.race(first, key, True)
            late.race(second, key, True)
    four_defeats = [("v0", "v0-124")]
    with OwnServer(binary, database, *at("2026-06-01T11:59:59Z")) as server:
        late.server = server
        late.update(second, four_defeats)
    with OwnServer(binary, database, *at("2026-06-01T12:00:01Z")) as server:
        for attacker, victim in ((holder, first), (late, second)):
            attacker.server = server
            attacker.update(victim, four_defeats)
            for key in range(5, 9):
                attacker.race(victim, key, True)
            attacker.update(victim, four_defeats)
    own = OwnServer(binary, database)
    for name, victim in (("kept back", first), ("booked late", second)):
        points = points_of(own, victim)
        trial.check(f"races {name} move the victim by at most four races within any three hours",
                    points >= 1000 - 4 * 31, f"league point 1000 to {points}")


def try_web_site(trial, binary, folder):
    trial.section("The account web site, from addresses with an allowance of 5 accounts an hour")
    own = OwnServer(binary, os.path.join(folder, "web.db"), "--accounts-per-hour", "5")
    def post(server, script, *keywords):
        form = "&".join(f"keyword{i + 1}={urllib.parse.quote(k, safe='')}" for i, k in enumerate(keywords))
        return server.request(f"/{script}", form.encode()) or b""
    with own as server:
        linker, sealer, helper = (server.seen_from(f"127.0.0.{n}") for n in (51, 52, 53))
        product = post(helper, "getEncKeyOpenSSL.php", "132", "0").decode()
        for device in range(12):
            linker.request(f"/html/login.html?keyword1={urllib.parse.quote(product, safe='')}&keyword2=dev{device}")
        account = post(helper, "getUsrObjId.php", "dev0").decode()
        sealed_account = post(helper, "getEncKeyOpenSSL.php", account, "3").decode()
        sealed_product = post(helper, "getEncKeyOpenSSL.php", "132", "2").decode()
        for board in range(40):
            post(helper, "ranking/accessRankData.php", sealed_product, sealed_account, str(board), "100")
        for value in range(100):
            post(sealer, "getEncKeyOpenSSL.php", f"{value:03}" + "v" * 247, "4")
    accounts = own.query("SELECT count(*) FROM web_accounts")[0][0]
    trial.check("one address makes no more web accounts within the hour than its allowance", accounts <= 5,
                f"{accounts} of 12 made")
    boards = own.query("SELECT count(*) FROM web_scores WHERE object_id = ?", account)[0][0]
    trial.check("one web account holds scores on no more than the game's 8 boards", 0 < boards <= 8,
                f"{boards} of 40 boards")
    values = own.query("SELECT count(*) FROM sealed_values WHERE length(value) = 250")[0][0]
    trial.check("an address with no account seals a bounded number of values", values <= 4 * 5,
                f"{values} of 100 stored")


def try_refused_score(trial, binary, folder):
    trial.section("A score refused on a full server (--most-disk 1)")
    own = OwnServer(binary, os.path.join(folder, "full.db"), "--most-disk", "1")
    refused_score = None
    with own as server:
        players = [Player(server.seen_from(f"127.0.0.{60 + n // 20}")) for n in range(100)]
        size = 256 * 1024
        for player in players:
            while size >= 2048 and not player.call("savedata.php", "mode=set", b"f" * size).startswith(b"OK"):
                size //= 2
        score = 100_000
        for player in players:
            for board in range(8):
                score += 1
                if refused(player.call("regist_score.php", f"m={board}&s={score}")):
                    refused_score = (player, board, score)
                    break
            if refused_score:
                break
        if refused_score:
            player, board, score = refused_score
            page = player.call("ranking.php", f"m={board}&r=3&p=0")
            listed = any(entry.split(b"|")[1:2] == [str(score).encode()] for entry in page.split(b"\n")[-1].split(b","))
    if not refused_score:
        trial.check("a score is refused once the server is full", False, "every score was stored")
        return
    stored = own.query("SELECT count(*) FROM scores WHERE score = ?", score)[0][0]
    trial.check("the refused score is neither stored nor ranked", not listed and stored == 0,
                f"{'listed' if listed else 'not listed'} on its ranking, {stored} stored")


def try_guessing_across_a_mark(trial, server, wait):
    """The server counts by the steady clock, which on this machine is Python's monotonic one."""
    window = 600
    mark = (time.monotonic() // window + 1) * window
    ahead = mark - time.monotonic()
    if ahead < 3 or (ahead > 10 and not wait):
        trial.section(f"Guessing across a ten-minute mark: the next is {ahead:.0f} s away, and waited for without"
                      " --short")
        return
    trial.section(f"Guessing across a ten-minute mark, {ahead:.0f} s away")
    trial.deadline += ahead
    guesser = server.seen_from("127.0.0.71")
    def looked_up():
        codes = [error_code(guesser.call("gamedata.php", "mode=num", userid=-(n + 1))) for n in range(MOST_MISSES)]
        return sum(code == 6 for code in codes)
    time.sleep(max(mark - 3 - time.monotonic(), 0))
    before = looked_up()
    if time.monotonic() >= mark:
        raise Broken("the guesses before the mark took past it")
    time.sleep(max(mark + 1 - time.monotonic(), 0))
    after = looked_up()
    trial.check("no ten minutes look up more unknown ids from one address than the allowance",
                before + after <= MOST_MISSES, f"{before} before the mark and {after} after it")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--server", help="a torvane-server to start on a scratch database")
    where.add_argument("--url", help="a running server on this machine")
    parser.add_argument("--short", action="store_true", help="fewer and smaller tries")
    parser.add_argument("--seconds", type=float, default=180, help="the time that all the tries may take")
    arguments = parser.parse_args()
    # Some tries hold more connections than a shell's usual 1024 descriptors, and so does a server started here.
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = 4096 if hard == resource.RLIM_INFINITY else min(hard, 4096)
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, wanted), hard))

    process = None
    scratch = tempfile.TemporaryDirectory(prefix="hostile_clients_")
    database = os.path.join(scratch.name, "server.db")
    log_path = os.path.join(scratch.name, "server.log")
    if arguments.server:
        log = open(log_path, "w+")
        process = subprocess.Popen([arguments.server, "--listen", "127.0.0.1:0", "--database", database,
                                    "--most-disk", "8"], stdout=subprocess.PIPE, stderr=log, text=True)
        started = process.stdout.readline().split()
        if not started:
            log.seek(0)
            raise SystemExit(f"hostile_clients.py: the server did not start: {log.read().strip()}")
        url = started[-1]
    else:
        url = arguments.url
    server = Server(url)
    trial = Trial(arguments.seconds)
    def output():
        process.terminate()
        process.wait(10)
        with open(log_path) as log:
            return process.returncode, log.read() + process.stdout.read()

    try:
        players = [Player(server) for _ in range(4)]
        tries = [
            lambda: try_league(trial, players),
            lambda: try_other_accounts(trial, players),
            lambda: try_guessing(trial, server, players),
            lambda: try_slow_peers(trial, server, 64, trickle=not arguments.short),
            lambda: try_malformed(trial, server, players[0]),
            lambda: try_announced_bodies(trial, server, 16 if arguments.short else 64, not arguments.short),
            lambda: try_unread_replies(trial, server, players[2], 16 if arguments.short else 64,
                                       10 if arguments.short else 20, not arguments.short),
            lambda: try_large_heads(trial, server, 64 if arguments.short else 1020, 2 if arguments.short else 10),
            lambda: try_crowding(trial, server, players[1], 300 if arguments.short else 1200, 40),
            lambda: try_flood(trial, server, 320 if arguments.short else 3200),
            lambda: try_acknowledged(trial, players[3], 50 if arguments.short else 500),
            lambda: try_storage(trial, server, players, 80 if arguments.short else 200, full_disk=process is not None),
        ]
        tries.append(lambda: try_guessing_across_a_mark(trial, server, wait=not arguments.short))
        if process:
            tries += [
                lambda: try_kept_back_races(trial, arguments.server, scratch.name),
                lambda: try_web_site(trial, arguments.server, scratch.name),
                lambda: try_refused_score(trial, arguments.server, scratch.name),
                lambda: try_secrets(trial, database, output, players),
            ]
        for attempt in tries:
            try:
                attempt()
            except (Broken, OSError, struct.error, sqlite3.Error) as error:
                trial.check("the try could be completed", False, str(error) or type(error).__name__)
    except (Broken, OSError) as error:
        trial.check("the players could log in", False, str(error))
    finally:
        if process and process.poll() is None:
            process.terminate()
            process.wait(10)
    print(f"{trial.broken} promises broke" if trial.broken else "Every promise held")
    return 1 if trial.broken else 0


if __name__ == "__main__":
    sys.exit(main())
