#!/usr/bin/env bash
# Level Map 20, world 2's last arena: the approach with its three scrolls, the gate, the
# arena's opening, the hog rider's four lines (each let go with Enter; the talk is checked
# as in tests/play/042) and the fight, played from the keyboard without god items: the
# hero backs onto the arena's low wall, the hog rider charges and crashes into it below
# him, he double-jumps over the dazed boar, turns and swings the sword from just out of
# its reach. The trace's boss health starts full and only drains, it charges and crashes
# into the wall; the killing hit ends the fight, the level finishes with no death and no
# error line, and the save holds the scrolls, their coins and the unlock of level 21. The
# input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level or the
# boss).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 184, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 204, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 264, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 286, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 287, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 297, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 424, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 444, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 489, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 509, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 526, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 548, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 698, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 718, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 798, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 798, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 963, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 965, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 1005, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 1007, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 1047, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 1049, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 1089, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 1091, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1171, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1171, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1195, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1215, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1245, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1245, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1335, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1335, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1371, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1393, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1394, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1416, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1465, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1465, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1465, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1465, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1511, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1511, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1511, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1513, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1523, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1525, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1535, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1537, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1547, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1549, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1559, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1561, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1571, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1573, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1583, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1585, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1595, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1597, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1607, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1609, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1619, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1621, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1631, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1633, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1643, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1645, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1655, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1657, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1667, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1669, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1679, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1681, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1691, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1693, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1703, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1705, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1715, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1717, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1727, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1729, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1739, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1741, "phase": "up"}]
JSON
# Level 20 was unlocked in an earlier session: a short run makes the save, which then holds
# the unlock.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 20
run play --level 20 --frames 2341 --input "$WORK/route.json"
python3 "$(dirname "$0")/talk_before_fight.py" "$WORK/play.jsonl" 4 boss_world2
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 20
# The boar charges and crashes into a wall at least once.
python3 "$(dirname "$0")/boss_fight.py" "$WORK/play.jsonl" "$WORK/save-play/progress.db" 420 0 \
  waiting charging stunned
