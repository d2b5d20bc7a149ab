#!/usr/bin/env python3
"""Kills the story autoplay at renames of its save file, restarts it and checks that the save adds up.

A reference run plays two chapters with every save rename traced. Then, for each chosen kill point N, a fresh
run is stopped just before its Nth save rename (VORTA_KILL_AT_SAVE_RENAME, the way a phone kills an app), the
game is started again on the same folder, and the save it settles on must hold:
  - coins = 200 x levels won + the coin rewards of completed chapters - the prices of finished quests;
  - gems <= 50 x levels won + the gem rewards of completed chapters + the daily rewards - unlocked prices;
  - no quest finished twice, none of another chapter;
  - the level index and the story position no lower than in any complete file the kill left behind;
  - no next version and no temporary file left in the folder.
"full" tries every rename of the reference run; "short" the three renames of the first save of each kind of
transaction the autoplay makes (a win, a finished quest, a chapter's reward and switch), the first saves, and
the continuation of a few of them to the end of the two chapters.

Usage: save_kills.py GAME REPO short|full [JOBS]
"""
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

KILL_STATUS = 86
LEVEL_COINS = 200
LEVEL_GEMS = 50
DAILY_GEMS = 20
RUN_TIMEOUT = 3600
RESTART_FRAMES = "600"
AUTOPLAY = ["--autoplay-chapters", "2", "--headless", "--fast", "--no-draw", "--seed", "7"]
RENAME = re.compile(r"^Save rename (\d+): (\S+) -> (\S+)$")
# Log lines that mark a transaction's save: the renames just after the line ("after"), or just before it.
MARKERS = [
    ("win", re.compile(r"^\[Info\] Level \d+ won"), "before"),
    ("quest", re.compile(r"^\[Info\] Quest \S+ finished"), "after"),
    ("chapter", re.compile(r"^\[Info\] Story chapter \d+ dresses"), "after"),
    ("unlock", re.compile(r"^\[Info\] Autoplay: unlock"), "after"),
    ("daily", re.compile(r"^\[Info\] Daily reward collected"), "before"),
]


def load_tables(repo):
    config = os.path.join(repo, "Assets", "Resources", "Config")
    read = lambda name: json.load(open(os.path.join(config, name), encoding="utf-8"))
    return read("ChapterConfig.txt"), read("QuestConfig.txt"), read("OrnamentConfig.txt")


def read_save(path):
    try:
        with open(path, encoding="utf-8") as f:
            record = json.load(f)
        return record if isinstance(record, dict) and record.get("UserID") else None
    except (OSError, ValueError):
        return None


def progress(save):
    drama = save["DramaSave"]
    story = (drama["CurrentChapterID"], int(drama["IsActionOnStartTriggered"]), len(drama["CurrentFinishedQuest"]))
    return save["LevelSave"]["CurrentIndex"], story


def check_invariants(save, tables, daily_claims):
    chapters, quests, ornaments = tables
    problems = []
    drama = save["DramaSave"]
    chapter = drama["CurrentChapterID"]
    won = save["LevelSave"]["CurrentIndex"]
    lives, coins, gems = save["CurrencyData"]
    completed = [c for c in chapters if c["ChapterID"] < chapter]
    finished = drama["CurrentFinishedQuest"]
    if len(set(finished)) != len(finished):
        problems.append("a quest is finished twice: %r" % finished)
    by_id = {q["QuestID"]: q for q in quests}
    for quest in finished:
        if quest not in by_id or by_id[quest]["ChapterID"] != chapter:
            problems.append("quest %r is not one of chapter %d" % (quest, chapter))
    prices = sum(q["Cost"] for q in quests if q["ChapterID"] < chapter) + \
        sum(by_id[q]["Cost"] for q in set(finished) if q in by_id)
    reward = lambda currency: sum(c["CompleteReward"].get(currency, 0) for c in completed)
    expected = LEVEL_COINS * won + reward("Currency_002") - prices
    if coins != expected:
        problems.append("coins %d, expected %d (%d levels won, chapter rewards %d, quest prices %d)"
                        % (coins, expected, won, reward("Currency_002"), prices))
    dress = save["OrnamentSave"]
    unlocked_price = 0
    for slot, orders in dress["UnlockedOrnaments"].items():
        for order in orders:
            unlocked_price += sum(o["UnlockCost"] for o in ornaments if o["ChapterID"] == dress["CurrentChapter"]
                                  and o["SlotID"] == slot and o["Order"] == order)
    most = LEVEL_GEMS * won + reward("Currency_003") + DAILY_GEMS * daily_claims - unlocked_price
    if gems > most:
        problems.append("gems %d, more than the %d the player can have earned (unlocked for %d)"
                        % (gems, most, unlocked_price))
    return problems


def leftovers(folder):
    return sorted(n for n in os.listdir(folder) if n.endswith(".next") or ".tmp-" in n)


def run(game, folder, args, env_extra, log):
    env = dict(os.environ)
    env.pop("VORTA_KILL_AT_SAVE_RENAME", None)
    env.pop("VORTA_TRACE_SAVE_RENAMES", None)
    env.update(env_extra)
    with open(log, "w") as out:
        try:
            return subprocess.run([game, "--data-dir", folder] + args, env=env, stdout=out, stderr=subprocess.STDOUT,
                                  timeout=RUN_TIMEOUT).returncode
        except subprocess.TimeoutExpired:
            return None


def reference(game, work):
    folder = os.path.join(work, "reference")
    log = folder + ".log"
    status = run(game, folder, AUTOPLAY, {"VORTA_TRACE_SAVE_RENAMES": "1"}, log)
    if status != 0:
        sys.exit("save_kills: the reference run exited with status %r (log %s)" % (status, log))
    lines = open(log, encoding="utf-8", errors="replace").read().splitlines()
    renames, kinds, pending = 0, {}, []
    for line in lines:
        match = RENAME.match(line)
        if match:
            renames = int(match.group(1))
            for kind in pending:
                kinds.setdefault(kind, renames)
            pending = []
            continue
        for kind, pattern, where in MARKERS:
            if kind in kinds or not pattern.search(line):
                continue
            if where == "after":
                pending.append(kind)
            elif renames >= 3:
                # The last three renames before the line: the whole write of its save.
                kinds[kind] = renames - 2
    daily = sum(1 for line in lines if "Daily reward collected" in line)
    return renames, kinds, daily


def try_point(game, work, tables, point, daily, continue_run):
    folder = os.path.join(work, "kill-%d" % point)
    status = run(game, folder, AUTOPLAY, {"VORTA_KILL_AT_SAVE_RENAME": str(point)}, folder + ".kill.log")
    if status is not None and status < 0:
        # A crash before the kill point is no fault of the save (it is reported, and the point tried once more
        # on a fresh folder); a second one fails the point.
        tail = open(folder + ".kill.log", encoding="utf-8", errors="replace").read().splitlines()[-6:]
        print("save_kills: kill point %d: the run crashed (signal %d) before its kill point; tried again. Its last "
              "lines:\n  %s" % (point, -status, "\n  ".join(tail)), flush=True)
        shutil.rmtree(folder, ignore_errors=True)
        status = run(game, folder, AUTOPLAY, {"VORTA_KILL_AT_SAVE_RENAME": str(point)}, folder + ".kill.log")
    if status == 0:
        return point, "skipped", []
    if status != KILL_STATUS:
        return point, "failed", ["the killed run exited with status %r" % status]
    left = [read_save(os.path.join(folder, name)) for name in ("ps", "ps.next", "ps.bak")]
    before = max((progress(s) for s in left if s), default=((0), (1, 0, 0)))
    restart = run(game, folder, ["--headless", "--fast", "--no-draw", "--frames", RESTART_FRAMES], {},
                  folder + ".restart.log")
    problems = []
    if restart != 0:
        problems.append("the restart exited with status %r" % restart)
    save = read_save(os.path.join(folder, "ps"))
    if save is None:
        return point, "failed", problems + ["no readable save after the restart"]
    problems += check_invariants(save, tables, daily)
    after = progress(save)
    if after[0] < before[0] or after[1] < before[1]:
        problems.append("progress went back: %r before the restart, %r after" % (before, after))
    if leftovers(folder):
        problems.append("left in the folder after the restart: %r" % leftovers(folder))
    if continue_run and not problems:
        status = run(game, folder, AUTOPLAY, {}, folder + ".continue.log")
        save = read_save(os.path.join(folder, "ps"))
        if status != 0 or save is None:
            problems.append("the continued run exited with status %r" % status)
        else:
            problems += ["after the continued run: " + p for p in check_invariants(save, tables, daily)]
            if save["DramaSave"]["CurrentChapterID"] != 3:
                problems.append("the continued run stopped in chapter %r" % save["DramaSave"]["CurrentChapterID"])
    if not problems:
        shutil.rmtree(folder, ignore_errors=True)
    return point, "failed" if problems else "ok", problems


def main():
    game, repo, mode = sys.argv[1], sys.argv[2], sys.argv[3]
    jobs = int(sys.argv[4]) if len(sys.argv) > 4 else int(os.environ.get("VORTA_JOBS", "2"))
    tables = load_tables(repo)
    work = tempfile.mkdtemp(prefix="save_kills-")
    start = time.time()
    total, kinds, daily = reference(game, work)
    if mode == "full":
        points = list(range(1, total + 1))
        continued = set(points[::max(1, len(points) // 8)])
    else:
        # The first save of each kind of transaction, at each of its three renames, and the first saves.
        points = sorted({1, 2, 3} | {p + i for p in kinds.values() for i in range(3) if p + i <= total})
        continued = {p for p in points if p % 3 == 0}
    print("save_kills: %d save renames in the reference run; transactions first saved at %r; trying %d kill points"
          % (total, kinds, len(points)), flush=True)
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(try_point, game, work, tables, p, daily, p in continued) for p in points]
        for future in concurrent.futures.as_completed(futures):
            point, result, problems = future.result()
            if result == "failed":
                failures.append(point)
                print("save_kills: kill point %d: %s" % (point, "; ".join(problems)), flush=True)
    elapsed = time.time() - start
    if failures:
        print("save_kills: %d of %d kill points failed (folders and logs kept in %s)" % (len(failures), len(points), work))
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("save_kills ok: %d kill points (%d continued to the end) in %.0f s" % (len(points), len(continued), elapsed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
