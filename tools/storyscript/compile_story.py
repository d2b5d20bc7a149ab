#!/usr/bin/env python3
"""Compiles the story's scene scripts (Assets/_Data/Story/*.story) into the game's story tables.

Writes Assets/Resources/Config/{ChapterConfig,QuestConfig,DramaActionConfig,TalkConfig}.txt and the
story's block of keys at the end of both localisation tables (the keys it wrote before are replaced,
every other key is kept where it is).

It also writes the story bible's table of the economy's sums (Assets/Resources/Config/StoryBible.md, between
its two markers), computed by playing the tables as a player who wins every level, and fails when the story
breaks the pacing rule (see pacing()).

With --check it writes nothing and fails when a shipped file differs from what the scripts compile to, or
when the pacing rule is broken.

Script form (one statement a line, a line starting with '#' is a comment, the lines of a block are
indented):

  chapter 1                             a story chapter
    main Mina                           its main character
    dress initbg=Bg_X tilebg=Bg_Y clothing=View makeup=View body=Body slots=Hair:1,Top:1
    reward Currency_002=300 Currency_003=50
    start SceneID                       action played when the chapter starts
    end SceneID                         action played after its reward
    title English || Chinese

  quest C1Q1 cost=150 icon=Quest_Key after=C1Q0|C1Q2
    name English || Chinese
    chain SceneA SceneB ...             the quest's drama actions, in order

  scene SceneID chat | phone | say      a talk scene; its lines follow, indented
  scene SceneID replace Hair|2          an ornament change ("Hair" alone takes the slot off)
  scene SceneID choose Top|1$2$3        an ornament choice of three
  scene SceneID reveal
  scene SceneID setchapter 2            switch the dress-up chapter

Talk lines (English || Chinese):
  bg Bg_Name                            background from the next line on
  narr: text || 文本                     black-screen narration
  Corala.Happy <: text || 文本           a role speaks, left (<) or right (>), with a mood portrait
  me >: text || 文本                     the main character (the live avatar in a role chat)
  option label || 标签                   a choice on the line before; its branch follows
  join                                  the branches meet again here
  say: text || 文本                      (say scenes) one role line
  lock 9:41|Saturday || 9:41|星期六      (phone) the lock screen's time and date
  notify Corala: text || 文本            (phone) a notification on the lock screen
  button label || 标签                   (phone) wait for the bottom button
  header Corala: state || 状态           (phone) the messenger's contact header
"""

import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT_DIR = ROOT / "Assets/_Data/Story"
CONFIG_DIR = ROOT / "Assets/Resources/Config"
LOCALISATION = {
    "EN": ROOT / "Assets/Resources/Localization/LocalizationConfig_EN.txt",
    "CN": ROOT / "Assets/Resources/Localization/LocalizationConfig_CN.txt",
}
# Keys this tool owns; everything else in the localisation tables is left alone.
OWN_KEY = re.compile(r"^Story_(C\d+|Name_|Quest_|Chapter_)")

ROLES = {"Corala", "Medo", "Lunet", "Tavin", "Odile", "Wren", "Pip"}
PHONE_CONTACTS = {"Corala", "Medo", "Lunet", "Tavin", "Mina", "Odile", "Wren", "Pip", "Post", "Boss", "Weather",
                  "Secret"}
AVATAR_IMAGE = "avatar_dynamic"
MAIN_CHARACTER = "Mina"

FORM_BUTTON, FORM_NARRATION = 0, 1
FORM_LOCK, FORM_NOTIFY, FORM_HEADER, FORM_BUBBLE = 10, 11, 12, 13
FORM_ROLE, FORM_MAIN = 20, 21

LINE = re.compile(r"^(?P<who>[A-Za-z]+)(?:\.(?P<mood>[A-Za-z]+))?\s*(?P<side>[<>])?\s*:\s*(?P<text>.*)$")


class ScriptError(Exception):
    pass


def split_languages(text, where):
    parts = text.split("||")
    if len(parts) != 2 or not parts[0].strip() or not parts[1].strip():
        raise ScriptError(f"{where}: expected 'English || Chinese', got '{text}'")
    return parts[0].strip(), parts[1].strip()


class Talk:
    def __init__(self, talk_id, where):
        self.TalkID = talk_id
        self.RoleImage = ""
        self.RoleID = ""
        self.IsLeft = False
        self.BoardForm = FORM_ROLE
        self.SceneBackground = ""
        self.Content = ""
        self.NextTalkID = ""
        self.Options = ""
        self.where = where

    def record(self):
        return {k: getattr(self, k) for k in
                ("TalkID", "RoleImage", "RoleID", "IsLeft", "BoardForm", "SceneBackground", "Content",
                 "NextTalkID", "Options")}


class Choice:
    def __init__(self):
        self.branches = []  # (option key, [items])


class Story:
    def __init__(self):
        self.chapters = []
        self.quests = []
        self.actions = {}
        self.action_order = []
        self.talks = []
        self.texts = {}  # key -> (en, cn), in insertion order

    def text(self, key, en, cn):
        if key in self.texts and self.texts[key] != (en, cn):
            raise ScriptError(f"key {key} given two different texts")
        self.texts[key] = (en, cn)
        return key


def name_key(who):
    return f"Story_Name_{who}"


def parse_scene_lines(story, scene_id, kind, lines):
    """Builds the scene's talks; returns the first talk ID."""
    root = []
    stack = [root]        # item lists being filled
    choices = []          # open choices, innermost last
    counter = [0]
    pending_bg = [""]

    def new_talk(where):
        counter[0] += 1
        talk = Talk(f"{scene_id}_{counter[0]:02d}", where)
        if pending_bg[0]:
            talk.SceneBackground = pending_bg[0]
            pending_bg[0] = ""
        return talk

    for where, raw in lines:
        text = raw.strip()
        if text.startswith("bg "):
            pending_bg[0] = text[3:].strip()
            continue
        if text.startswith("option "):
            en, cn = split_languages(text[len("option "):], where)
            if choices and stack[-1] is choices[-1][1]:
                # The next option of the open choice: close the branch before it.
                stack.pop()
                choice = choices[-1][0]
            else:
                items = stack[-1]
                if not items or not isinstance(items[-1], Talk):
                    raise ScriptError(f"{where}: an option needs a line before it to ask the question")
                if choices:
                    raise ScriptError(f"{where}: a choice inside a choice's branch; join the first one")
                choice = Choice()
                items.append(choice)
                choices.append([choice, None])
            branch = []
            choice.branches.append(((en, cn), branch))
            stack.append(branch)
            choices[-1][1] = branch
            continue
        if text == "join":
            if not choices:
                raise ScriptError(f"{where}: 'join' without options")
            choices.pop()
            stack.pop()
            continue
        talk = new_talk(where)
        if kind == "phone" and text.startswith("lock "):
            en, cn = split_languages(text[5:], where)
            if "|" not in en or "|" not in cn:
                raise ScriptError(f"{where}: a lock screen is 'time|date' in both languages")
            talk.BoardForm = FORM_LOCK
            talk.Content = story.text(f"Story_{talk.TalkID}", en, cn)
        elif kind == "phone" and text.startswith("button "):
            en, cn = split_languages(text[7:], where)
            talk.BoardForm = FORM_BUTTON
            talk.Options = story.text(f"Story_{talk.TalkID}_Btn", en, cn)
        elif kind == "phone" and (text.startswith("notify ") or text.startswith("header ")):
            verb, rest = text.split(" ", 1)
            m = LINE.match(rest)
            if not m or m["who"] not in PHONE_CONTACTS:
                raise ScriptError(f"{where}: '{verb}' needs a known contact: {rest}")
            en, cn = split_languages(m["text"], where)
            talk.BoardForm = FORM_NOTIFY if verb == "notify" else FORM_HEADER
            talk.RoleImage = f"Head_{m['who']}"
            talk.RoleID = name_key(m["who"])
            talk.Content = story.text(f"Story_{talk.TalkID}", en, cn)
        else:
            m = LINE.match(text)
            if not m:
                raise ScriptError(f"{where}: cannot read '{text}'")
            who, mood, side = m["who"], m["mood"], m["side"]
            en, cn = split_languages(m["text"], where)
            talk.Content = story.text(f"Story_{talk.TalkID}", en, cn)
            if who == "narr":
                talk.BoardForm = FORM_NARRATION
            elif kind == "say":
                if who != "say":
                    raise ScriptError(f"{where}: a say scene holds 'say:' lines only")
                talk.BoardForm = FORM_MAIN
            elif kind == "phone":
                if who == "me":
                    who = MAIN_CHARACTER
                if who not in PHONE_CONTACTS or side is None:
                    raise ScriptError(f"{where}: a phone message needs a known contact and a side")
                talk.BoardForm = FORM_BUBBLE
                talk.RoleImage = f"Head_{who}"
                talk.RoleID = name_key(who)
                talk.IsLeft = side == "<"
            else:
                if side is None:
                    raise ScriptError(f"{where}: say which side the speaker stands on (< or >)")
                talk.IsLeft = side == "<"
                if who == "me":
                    talk.RoleImage = AVATAR_IMAGE
                    talk.RoleID = name_key(MAIN_CHARACTER)
                    talk.BoardForm = FORM_MAIN
                else:
                    if who not in ROLES or not mood:
                        raise ScriptError(f"{where}: '{who}' needs to be a role with a mood (Corala.Happy)")
                    talk.RoleImage = f"{who}_{mood}"
                    talk.RoleID = f"actor_{who}"
                    talk.BoardForm = FORM_ROLE
        stack[-1].append(talk)
    if choices:
        raise ScriptError(f"scene {scene_id}: options without 'join'")

    def first_id(items, after):
        if not items:
            return after
        return items[0].TalkID

    def link(items, after):
        for i, item in enumerate(items):
            if isinstance(item, Choice):
                continue
            follow_index = i + 1
            if follow_index < len(items) and isinstance(items[follow_index], Choice):
                choice = items[follow_index]
                cont = first_id(items[follow_index + 1:], after)
                keys, nexts = [], []
                for n, ((en, cn), branch) in enumerate(choice.branches, 1):
                    keys.append(story.text(f"Story_{item.TalkID}_Opt{n}", en, cn))
                    nexts.append(first_id(branch, cont))
                    link(branch, cont)
                if len(keys) < 2:
                    raise ScriptError(f"{item.where}: a choice needs two options or more")
                item.Options = "|".join(keys)
                item.NextTalkID = "|".join(nexts)
                if item.BoardForm == FORM_NARRATION:
                    raise ScriptError(f"{item.where}: narration cannot ask a question")
            else:
                item.NextTalkID = first_id(items[follow_index:], after)

    link(root, "")

    flat = []

    def walk(items):
        for item in items:
            if isinstance(item, Choice):
                for _, branch in item.branches:
                    walk(branch)
            else:
                flat.append(item)

    walk(root)
    if not flat:
        raise ScriptError(f"scene {scene_id} has no lines")
    by_id = {t.TalkID: t for t in flat}
    for t in flat:
        nxt = by_id.get(t.NextTalkID)
        # A narration right after another finds the screen already dark and would never show its text.
        if t.BoardForm == FORM_NARRATION and nxt is not None and nxt.BoardForm == FORM_NARRATION:
            raise ScriptError(f"{nxt.where}: two narrations in a row; the second would not be seen")
        # The narration overlay is lifted by the line after it; a scene must not end in the dark.
        if t.BoardForm == FORM_NARRATION and nxt is None:
            raise ScriptError(f"{t.where}: a scene cannot end on a narration")
    story.talks.extend(flat)
    return flat[0].TalkID


def read_blocks(path):
    """Yields (header, header_where, [(where, indented line)])."""
    block = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path.name}:{number}"
        # Only whole lines are comments: a '#' inside a text is text.
        line = "" if raw.lstrip().startswith("#") else raw.rstrip()
        if not line.strip():
            continue
        if line.startswith(" "):
            if block is None:
                raise ScriptError(f"{where}: indented line outside a block")
            block[2].append((where, line))
        else:
            if block:
                yield block
            block = (line.strip(), where, [])
    if block:
        yield block


def parse_kv(words, where):
    out = {}
    for w in words:
        if "=" not in w:
            raise ScriptError(f"{where}: expected name=value, got '{w}'")
        k, v = w.split("=", 1)
        out[k] = v
    return out


def script_paths():
    """The scene scripts, Chapter10 after Chapter9: in the order of the number in their names."""
    return sorted(SCRIPT_DIR.glob("*.story"), key=lambda p: (int(re.sub(r"\D", "", p.stem) or 0), p.name))


def compile_story(paths):
    story = Story()
    for path in paths:
        for header, where, lines in read_blocks(path):
            words = header.split()
            if words[0] == "chapter":
                chapter = {"ChapterID": int(words[1]), "MainChar": "", "InitSceneBackground": "",
                           "TileSceneBackground": "", "ClothingWatchView": "", "MakeupWatchView": "",
                           "InitBody": "", "InitSlots": {}, "ActionOnStart": "", "ActionOnEnd": "",
                           "CompleteReward": {}}
                for lw, line in lines:
                    key, _, rest = line.strip().partition(" ")
                    if key == "main":
                        chapter["MainChar"] = rest.strip()
                    elif key == "dress":
                        kv = parse_kv(rest.split(), lw)
                        chapter["InitSceneBackground"] = kv.get("initbg", "")
                        chapter["TileSceneBackground"] = kv.get("tilebg", "")
                        chapter["ClothingWatchView"] = kv.get("clothing", "")
                        chapter["MakeupWatchView"] = kv.get("makeup", "")
                        chapter["InitBody"] = kv.get("body", "")
                        if kv.get("slots"):
                            for pair in kv["slots"].split(","):
                                slot, order = pair.split(":")
                                chapter["InitSlots"][slot] = int(order)
                    elif key == "reward":
                        for cid, amount in parse_kv(rest.split(), lw).items():
                            chapter["CompleteReward"][cid] = int(amount)
                    elif key == "start":
                        chapter["ActionOnStart"] = rest.strip()
                    elif key == "end":
                        chapter["ActionOnEnd"] = rest.strip()
                    elif key == "title":
                        en, cn = split_languages(rest, lw)
                        story.text(f"Story_Chapter_{chapter['ChapterID']}_Title", en, cn)
                    else:
                        raise ScriptError(f"{lw}: unknown chapter statement '{key}'")
                story.chapters.append(chapter)
            elif words[0] == "quest":
                kv = parse_kv(words[2:], where)
                quest = {"QuestID": words[1], "ChapterID": int(story.chapters[-1]["ChapterID"]),
                         "PreviewQuests": kv.get("after", ""), "QuestName": f"Story_Quest_{words[1]}",
                         "QuestIcon": kv.get("icon", ""), "Cost": int(kv.get("cost", "0")), "StartAction": ""}
                chain = []
                for lw, line in lines:
                    key, _, rest = line.strip().partition(" ")
                    if key == "name":
                        en, cn = split_languages(rest, lw)
                        story.text(quest["QuestName"], en, cn)
                    elif key == "chain":
                        chain = rest.split()
                    else:
                        raise ScriptError(f"{lw}: unknown quest statement '{key}'")
                quest["chain"] = chain
                story.quests.append(quest)
            elif words[0] == "scene":
                scene_id, kind = words[1], words[2]
                if scene_id in story.actions:
                    raise ScriptError(f"{where}: scene {scene_id} twice")
                if kind in ("chat", "phone", "say"):
                    first = parse_scene_lines(story, scene_id, kind, lines)
                    action_type = {"chat": "Talk_RoleChat", "phone": "Talk_PhoneChat", "say": "Talk_RoleSay"}[kind]
                    story.actions[scene_id] = {"ActionID": scene_id, "ActionType": action_type,
                                               "Params": first, "NextAction": ""}
                else:
                    types = {"replace": "OrnamentReplace", "choose": "OrnamentChoose", "reveal": "Reveal",
                             "setchapter": "SetChapter"}
                    if kind not in types:
                        raise ScriptError(f"{where}: unknown scene kind '{kind}'")
                    params = words[3] if len(words) > 3 else ""
                    story.actions[scene_id] = {"ActionID": scene_id, "ActionType": types[kind],
                                               "Params": params, "NextAction": ""}
                story.action_order.append(scene_id)
            else:
                raise ScriptError(f"{where}: unknown statement '{words[0]}'")

    # Names of people in both languages, for phone contacts.
    names = {
        "Mina": ("Mina", "米娜"), "Corala": ("Corala", "珂拉"), "Medo": ("Medo", "老梅"),
        "Lunet": ("Lunet", "露妮"), "Tavin": ("Tavin", "塔文"), "Odile": ("Great-Aunt Odile", "奥黛姑婆"),
        "Post": ("The Pebble Post", "卵石周报"), "Boss": ("Hedda", "赫达"),
        "Secret": ("Surprise for Mina 🤫", "米娜的惊喜🤫"),
        "Weather": ("Harbour Weather", "港口天气"),
        "Wren": ("Wren", "雯恩"), "Pip": ("Pip", "小豆"),
    }
    for who, (en, cn) in names.items():
        story.text(name_key(who), en, cn)

    # Chains: each quest's scenes linked in order; a scene belongs to one chain.
    owner = {}
    for quest in story.quests:
        chain = quest.pop("chain")
        for i, scene in enumerate(chain):
            if scene not in story.actions:
                raise ScriptError(f"quest {quest['QuestID']}: unknown scene {scene}")
            if scene in owner:
                raise ScriptError(f"scene {scene} is in {owner[scene]} and {quest['QuestID']}")
            owner[scene] = quest["QuestID"]
            story.actions[scene]["NextAction"] = chain[i + 1] if i + 1 < len(chain) else ""
        quest["StartAction"] = chain[0] if chain else ""
    for chapter in story.chapters:
        for key in ("ActionOnStart", "ActionOnEnd"):
            scene = chapter[key]
            if scene and scene not in story.actions:
                raise ScriptError(f"chapter {chapter['ChapterID']}: unknown scene {scene}")
            if scene in owner:
                raise ScriptError(f"scene {scene} is both a chapter scene and in {owner[scene]}")
    unused = [s for s in story.action_order if s not in owner and
              all(s not in (c["ActionOnStart"], c["ActionOnEnd"]) for c in story.chapters)]
    if unused:
        raise ScriptError(f"scenes no quest or chapter plays: {', '.join(unused)}")
    return story


# The economy the story is paced against: what a won level pays, and the pacing rule a player who wins
# every level must meet (the story's last quest within these levels, never more won levels than this
# between one quest and the next).
LEVEL_WIN_COINS = 200
LEVEL_WIN_GEMS = 50
STORY_END_LEVELS = (105, 120)
MAX_WINS_BETWEEN_QUESTS = 3
COIN, GEM = "Currency_002", "Currency_003"
BIBLE = CONFIG_DIR / "StoryBible.md"
SUMS_BEGIN = "<!-- The table below is written by tools/storyscript/compile_story.py from the story tables. -->"
SUMS_END = "<!-- End of the written table. -->"


def pacing(story):
    """Plays the story as a player who wins every level and buys a quest as soon as the coins pay for it.

    Returns one row a chapter (quests, prices, reward, the level its last quest is bought after, the
    longest wait) and the broken pacing rules, each naming its chapter or quest."""
    rows, problems = [], []
    coins = wins = 0
    for chapter in sorted(story.chapters, key=lambda c: c["ChapterID"]):
        own = [q for q in story.quests if q["ChapterID"] == chapter["ChapterID"]]
        longest = 0
        for quest in own:
            waited = 0
            while coins < quest["Cost"]:
                coins += LEVEL_WIN_COINS
                wins += 1
                waited += 1
            if waited > MAX_WINS_BETWEEN_QUESTS:
                problems.append(f"quest {quest['QuestID']} waits {waited} won levels after the one before it "
                                f"(at most {MAX_WINS_BETWEEN_QUESTS})")
            longest = max(longest, waited)
            coins -= quest["Cost"]
        reward = chapter["CompleteReward"]
        rows.append({"chapter": chapter["ChapterID"], "quests": len(own), "prices": [q["Cost"] for q in own],
                     "reward_coins": reward.get(COIN, 0), "reward_gems": reward.get(GEM, 0), "ends_after": wins,
                     "longest_wait": longest})
        coins += reward.get(COIN, 0)
    if rows:
        first, last = STORY_END_LEVELS
        end = rows[-1]["ends_after"]
        if not first <= end <= last:
            problems.append(f"chapter {rows[-1]['chapter']}'s last quest is bought after {end} won levels "
                            f"(between {first} and {last})")
    return rows, problems


def wins_text(count):
    return f"{count} won level" + ("" if count == 1 else "s")


def sums_table(rows):
    """The bible's table of the economy's sums, from pacing()'s rows."""
    lines = ["| Chapter | Quests | Quest prices (coins) | Sum | Reward | Last quest after level | Longest wait |",
             "|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append(f"| {r['chapter']} | {r['quests']} | {', '.join(map(str, r['prices']))} | {sum(r['prices'])} | "
                     f"{r['reward_coins']} coins, {r['reward_gems']} gems | {r['ends_after']} | "
                     f"{wins_text(r['longest_wait'])} |")
    prices = sum(sum(r["prices"]) for r in rows)
    coins = sum(r["reward_coins"] for r in rows)
    gems = sum(r["reward_gems"] for r in rows)
    end = rows[-1]["ends_after"] if rows else 0
    lines.append(f"| All | {sum(r['quests'] for r in rows)} | | {prices} | {coins} coins, {gems} gems | {end} | "
                 f"{wins_text(max((r['longest_wait'] for r in rows), default=0))} |")
    lines.append("")
    lines.append(f"A player who wins every level ({LEVEL_WIN_COINS} coins and {LEVEL_WIN_GEMS} gems a win) buys the "
                 f"story's last quest after level {end}; by then the levels have paid {end * LEVEL_WIN_COINS} coins "
                 f"and {end * LEVEL_WIN_GEMS} gems, the chapter rewards before it "
                 f"{coins - (rows[-1]['reward_coins'] if rows else 0)} coins. The rule: the last quest between "
                 f"level {STORY_END_LEVELS[0]} and {STORY_END_LEVELS[1]}, and never more than "
                 f"{MAX_WINS_BETWEEN_QUESTS} won levels from one quest to the next.")
    return "\n".join(lines) + "\n"


def bible_text(rows):
    """The bible with its table of sums rewritten between the two markers."""
    text = BIBLE.read_text(encoding="utf-8")
    begin, end = text.find(SUMS_BEGIN), text.find(SUMS_END)
    if begin < 0 or end < begin:
        raise ScriptError(f"{BIBLE.name}: the markers of the table of sums are missing")
    return text[:begin + len(SUMS_BEGIN)] + "\n" + sums_table(rows) + text[end:]


def table_text(records):
    lines = [json.dumps(r, ensure_ascii=False, separators=(",", ":")) for r in records]
    return "[\n" + ",\n".join(lines) + "\n]\n"


def localisation_text(story, index, path):
    """The localisation table with this tool's keys replaced by the story's, as one block at the end."""
    entries = json.loads(path.read_text(encoding="utf-8"))
    kept = [e for e in entries if not OWN_KEY.match(e.get("KeyID", ""))]
    ours = [{"KeyID": k, "Text": v[index]} for k, v in story.texts.items()]
    return "[\n" + ",\n".join(json.dumps(e, ensure_ascii=False) for e in kept + ours) + "\n]\n"


def outputs(story):
    """Every file the story compiles to, with its text."""
    files = {
        CONFIG_DIR / "ChapterConfig.txt": table_text(story.chapters),
        CONFIG_DIR / "QuestConfig.txt": table_text(story.quests),
        CONFIG_DIR / "DramaActionConfig.txt": table_text([story.actions[s] for s in story.action_order]),
        CONFIG_DIR / "TalkConfig.txt": table_text([t.record() for t in story.talks]),
    }
    for index, path in enumerate(LOCALISATION.values()):
        files[path] = localisation_text(story, index, path)
    files[BIBLE] = bible_text(pacing(story)[0])
    return files


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        print("usage: compile_story.py [--check]", file=sys.stderr)
        return 2
    paths = script_paths()
    if not paths:
        print(f"no scripts in {SCRIPT_DIR}", file=sys.stderr)
        return 1
    try:
        story = compile_story(paths)
    except ScriptError as error:
        print(f"story script: {error}", file=sys.stderr)
        return 1
    problems = pacing(story)[1]
    for problem in problems:
        print(f"story pacing: {problem}", file=sys.stderr)
    try:
        files = outputs(story)
    except ScriptError as error:
        print(f"story script: {error}", file=sys.stderr)
        return 1
    stale = []
    for path, text in files.items():
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("not compiled from the current scripts (run tools/storyscript/compile_story.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    if problems:
        return 1
    print(f"{len(story.chapters)} chapters, {len(story.quests)} quests, {len(story.actions)} actions, "
          f"{len(story.talks)} talks, {len(story.texts)} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
