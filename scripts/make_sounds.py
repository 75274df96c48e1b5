#!/usr/bin/env python3
"""Synthesises the game's sound clips and music loops (standard library only), encodes them to
OGG with oggenc when it is installed (WAV otherwise) and writes assets/sounds/sound_bank.json,
which maps every clip name the game plays onto these few sounds.

    python3 scripts/make_sounds.py            # writes into assets/sounds/
"""
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def note(n):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def env(t, length, attack=0.005, release=0.08):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq, length, shape="sine", vol=0.5, decay=0.0, slide=0.0, attack=0.005, release=0.05):
    out = []
    phase = 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * t / length)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "tri":
            v = 2 / math.pi * math.asin(math.sin(phase))
        elif shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        else:  # soft bell: sine plus a quiet octave
            v = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.12 * math.sin(3.01 * phase)
            v *= 0.7
        a = env(t, length, attack, release) * (math.exp(-decay * t) if decay else 1.0)
        out.append(v * a * vol)
    return out


def noise(length, vol=0.5, decay=8.0, lowpass=0.2, seed=1):
    rnd = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        last += (rnd.uniform(-1, 1) - last) * lowpass
        out.append(last * vol * math.exp(-decay * t) * env(t, length, 0.002, 0.05))
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    total = max(int(o * RATE) + len(tr) for tr, o in zip(tracks, offsets))
    out = [0.0] * total
    for tr, o in zip(tracks, offsets):
        s = int(o * RATE)
        for i, v in enumerate(tr):
            out[s + i] += v
    return out


def pad(samples, length):
    """The samples followed by silence up to length seconds (a loop of an exact length)."""
    return samples + [0.0] * max(0, int(length * RATE) - len(samples))


def seq(notes, step, shape="bell", vol=0.4, decay=6.0):
    parts = [tone(note(n), step * 1.6, shape, vol, decay) for n in notes]
    return mix(*parts, offsets=[i * step for i in range(len(notes))])


def sounds():
    s = {}
    s["swap"] = tone(520, 0.16, "tri", 0.45, decay=10, slide=0.6)
    s["mismatch"] = mix(tone(300, 0.12, "square", 0.25, decay=8, slide=-0.3),
                        tone(240, 0.16, "square", 0.25, decay=8, slide=-0.3), offsets=[0, 0.1])
    s["match"] = mix(tone(note(76), 0.22, "bell", 0.45, decay=12), noise(0.12, 0.15, 30, 0.6, 2))
    s["drop"] = tone(note(64), 0.1, "sine", 0.3, decay=25, slide=-0.2)
    s["combo"] = seq([72, 76, 79, 84], 0.06, vol=0.35, decay=9)
    s["bomb"] = mix(noise(0.6, 0.9, 6, 0.08, 3), tone(70, 0.5, "sine", 0.6, decay=6, slide=-0.5))
    s["line"] = mix(noise(0.45, 0.5, 7, 0.35, 4), tone(900, 0.4, "tri", 0.25, decay=6, slide=-0.8))
    s["rainbow"] = seq([72, 79, 84, 88, 91, 96], 0.05, vol=0.3, decay=5)
    s["rainbow_loop"] = mix(*[tone(note(n), 0.5, "sine", 0.12) for n in (84, 88, 91)])
    s["collect"] = seq([84, 91], 0.07, vol=0.35, decay=10)
    s["fly"] = tone(700, 0.3, "sine", 0.2, decay=4, slide=0.8, attack=0.05)
    s["star"] = seq([79, 84, 88, 91], 0.07, vol=0.4, decay=5)
    s["win"] = seq([72, 76, 79, 84, 79, 84, 88], 0.11, vol=0.4, decay=4)
    s["lose"] = seq([67, 66, 65, 62], 0.22, shape="tri", vol=0.35, decay=3)
    s["button"] = tone(note(81), 0.07, "sine", 0.35, decay=40)
    s["popup"] = tone(note(74), 0.18, "bell", 0.3, decay=14, slide=0.25)
    s["popup_close"] = tone(note(79), 0.16, "bell", 0.3, decay=14, slide=-0.25)
    s["coin"] = seq([88, 95], 0.05, vol=0.35, decay=14)
    s["count"] = tone(note(96), 0.04, "sine", 0.2, decay=50)
    s["shuffle"] = mix(*[noise(0.08, 0.3, 20, 0.5, 10 + i) for i in range(5)],
                       offsets=[i * 0.07 for i in range(5)])
    # The spin wheel: a ratchet ticking while it turns (looped), and a chime where it stops.
    s["wheel_loop"] = pad(mix(*[tone(note(91), 0.03, "sine", 0.3, decay=60) for _ in range(4)],
                              offsets=[i * 0.125 for i in range(4)]), 0.5)
    s["wheel_end"] = seq([79, 84, 91], 0.08, vol=0.4, decay=6)
    return s


def music(chords, melody, bpm, seed):
    """A short loop: soft pad chords, a plucked bass and a bell melody in eighth notes."""
    beat = 60.0 / bpm
    bar = beat * 4
    tracks, offs = [], []
    for i, chord in enumerate(chords):
        for n in chord:
            tracks.append(tone(note(n), bar, "sine", 0.06, attack=0.2, release=0.3))
            offs.append(i * bar)
        for b in range(4):
            tracks.append(tone(note(chord[0] - 12), beat * 0.9, "tri", 0.16, decay=4))
            offs.append(i * bar + b * beat)
    for j, n in enumerate(melody):
        if n:
            tracks.append(tone(note(n), beat * 0.9, "bell", 0.12, decay=5))
            offs.append(j * beat / 2)
    out = mix(*tracks, offsets=offs)
    return out[: int(len(chords) * bar * RATE)]


def write_wav(path, samples):
    peak = max(1e-6, max(abs(v) for v in samples))
    gain = min(1.0, 0.9 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(v * gain * 32767)) for v in samples))


def main():
    os.makedirs(OUT, exist_ok=True)
    oggenc = shutil.which("oggenc")
    ext = ".ogg" if oggenc else ".wav"
    lengths = {}
    clips = sounds()
    clips["music_lobby"] = music([(60, 64, 67), (57, 60, 64), (65, 69, 72), (67, 71, 74)],
                                 [76, 0, 79, 76, 72, 0, 74, 76, 72, 0, 76, 72, 69, 0, 72, 0,
                                  77, 0, 76, 74, 72, 0, 74, 0, 79, 0, 77, 76, 74, 0, 71, 0], 96, 1)
    clips["music_game"] = music([(62, 65, 69), (58, 62, 65), (60, 64, 67), (57, 61, 64)],
                                [74, 77, 81, 77, 74, 0, 72, 74, 70, 74, 77, 74, 70, 0, 69, 70,
                                 72, 76, 79, 76, 72, 0, 74, 76, 73, 76, 69, 73, 76, 0, 0, 0], 112, 2)
    with tempfile.TemporaryDirectory() as tmp:
        for name, samples in clips.items():
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, samples)
            lengths[name] = round(len(samples) / RATE, 3)
            target = os.path.join(OUT, name + ext)
            if oggenc:
                q = "0" if name.startswith("music") else "2"
                subprocess.run([oggenc, "-Q", "-q", q, "-o", target, wav], check=True)
            else:
                shutil.copy(wav, target)

    # Every clip name the game plays, onto one of our sounds (group: capped group).
    table = {
        "swap": ["GW_ingame_sfx_move"],
        "mismatch": ["GW_ingame_sfx_block_missmatch"],
        "match": ["GW_ingame_sfx_block_clear", "GW_ingame_obj_chocolet", "GW_ingame_obj_cracker",
                  "GW_ingame_obj_jelly", "GW_ingame_obj_diggingblock_s", "GW_ingame_obj_diggingblock",
                  "GW_ingame_obj_ginger_S", "GW_ingame_obj_ginger_L", "GW_ingame_sfx_exblock",
                  "GW_ingame_daily_block", "GW_ingame_sfx_fusion"],
        "drop": ["GW_ingame_sfx_block_move"],
        "combo": ["GW_ingame_sfx_combo_03", "GW_ingame_sfx_5move", "GW_ingame_sfx_5move_Fin"],
        "bomb": ["GW_ingame_sfx_33", "GW_ingame_sfx_3333", "GW_ingame_sfx_22_start", "GW_ingame_sfx_22_end",
                 "GW_ingame_sfx_2222_end", "GW_ingame_item_hammer", "GW_ingame_item_cb_used",
                 "GW_ingame_sfx_15_boom", "GW_ingame_item_rocket_used"],
        "line": ["GW_ingame_sfx_14_1", "GW_ingame_sfx_14_2", "GW_ingame_sfx_4133", "GW_ingame_sfx_4141"],
        "rainbow": ["GW_ingame_sfx_15_start", "GW_ingame_sfx_15_end", "GW_ingame_sfx_15_firework",
                    "GW_ingame_sfx_5151", "GW_ingame_sfx_SF", "GW_ingame_bgm_SF", "GW_ingame_bgm_SF_end",
                    "GW_ingame_bgm_mode_FE"],
        "rainbow_loop": ["GW_ingame_sfx_15_loop", "GW_ingame_sfx_22_loop", "GW_ingame_sfx_2222_loop",
                         "GW_ingame_bgm_SF_loop"],
        "collect": ["GW_ingame_sfx_collect", "GW_ingame_obj_mission_get"],
        "fly": ["GW_ingame_obj_mission_fly"],
        "star": ["GW_ingame_sfx_Star_1", "GW_ingame_sfx_Star_2", "GW_ingame_sfx_Star_3", "qzr_sfx_slide_level_start"],
        "win": ["GW_ingame_sfx_count_end", "GW_Lobby_sfx_dailybonus_get", "GW_Lobby_sfx_goalbox"],
        "lose": ["GW_ingame_bgm_gameover"],
        "button": ["GW_lobby_sfx_click", "GW_ingame_sfx_click", "GW_ingame_item_mh", "GW_ingame_item_cb"],
        "popup": ["GW_ingame_sfx_slide_in", "GW_ingame_sfx_zoom_in", "GW_lobby_sfx_popup_high",
                  "GW_lobby_sfx_popup_mid", "GW_lobby_sfx_popup_low", "GW_lobby_sfx_popup_slide"],
        "popup_close": ["GW_ingame_sfx_slide_out", "GW_ingame_sfx_zoom_out", "GW_lobby_sfx_popup_close"],
        "coin": ["GW_ingame_buy_coin_start", "GW_ingame_buy_coin_end", "GW_ingame_buy_item"],
        "count": ["GW_ingame_sfx_count_loop"],
        "shuffle": ["GW_ingame_sfx_shuffle"],
        "wheel_loop": ["GW_Lobby_wheel_loop"],
        "wheel_end": ["GW_Lobby_wheel_end"],
    }
    groups = {"match": "block", "drop": "block", "bomb": "bomb", "line": "bomb", "collect": "collect",
              "fly": "collect", "combo": "combo"}
    bank = {"clips": [], "groups": [{"name": "block", "max": 3}, {"name": "bomb", "max": 4},
                                    {"name": "collect", "max": 3}, {"name": "combo", "max": 2}],
            "music": [{"name": "Lobby", "file": "music_lobby" + ext, "volume": 0.55, "loop": True},
                      {"name": "BGM", "file": "music_game" + ext, "volume": 0.5, "loop": True}]}
    for sound, names in table.items():
        for n in names:
            bank["clips"].append({"name": n, "file": sound + ext, "group": groups.get(sound, ""),
                                  "volume": 0.9, "length": lengths[sound]})
    with open(os.path.join(OUT, "sound_bank.json"), "w") as f:
        json.dump(bank, f, indent=1)
        f.write("\n")
    print("wrote %d sounds and %d clip names into %s" % (len(clips), len(bank["clips"]), os.path.normpath(OUT)))


if __name__ == "__main__":
    sys.exit(main())
