#!/usr/bin/env python3
"""Synthesises every sound of the game from code and writes them as OGG Vorbis under content/sounds/,
plus the audio database (content/configs/AudioDatabase.json) that names them.

Nothing is sampled: each sound is a few oscillators, filtered noise and envelopes, so the sounds can be
changed here and written again. Levels are matched on purpose: every effect is normalised to the same
loudness (RMS over its loud part) with its peak kept under -1 dBFS, the music sits quieter underneath,
and the check step decodes the written files again and refuses any that clip.

Loops (the music and the tool loops) are rendered circularly: a note or a filter tail that runs past the
end continues at the start, so the last sample leads into the first without a click.

Needs python3 and oggenc (Debian: vorbis-tools). Run from the repository root:
    python3 tools/make_sounds.py            # write the sounds and the database
    python3 tools/make_sounds.py --check    # decode the written files and report peak and RMS
    python3 tools/make_sounds.py --database-only   # only the database and the audio prefabs
then list any new file in content/assets.json (the script prints the lines it expects there).
GUIDs are derived from the names, so running this again rewrites the same files.
"""
import argparse
import array
import hashlib
import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

CONTENT = "content"
RATE = 44100

# Loudness targets (dBFS). Effects share one loudness so no action drowns another; the music stays about
# 10 dB under them so effects read over it.
EFFECT_RMS_DB = -18.0
MUSIC_RMS_DB = -24.0
PEAK_LIMIT_DB = -1.0


def guid(name):
    return hashlib.md5(("oddjobs/sounds/" + name).encode()).hexdigest()


def db(value):
    return 10.0 ** (value / 20.0)


# --- building blocks -----------------------------------------------------------------------------------

class Rng:
    def __init__(self, seed):
        self.r = random.Random(seed)

    def noise(self, n):
        g = self.r.random
        return [g() * 2.0 - 1.0 for _ in range(n)]


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(dst, src, at=0, gain=1.0, wrap=False):
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(at + i) % n] += v * gain
    else:
        end = min(n, at + len(src))
        for i in range(max(0, at), end):
            dst[i] += src[i - at] * gain


def envelope_adsr(n, attack, decay, sustain, release):
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            e = i / a
        elif i < a + d:
            e = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            e = sustain
        if i > n - r:
            e *= max(0.0, (n - i) / r)
        out.append(e)
    return out


def tone(freq, seconds, partials=((1, 1.0),), decay=None, attack=0.004, vibrato=0.0, sweep_to=None):
    """A sum of sine partials; `decay` is an exponential time constant, `sweep_to` glides the pitch."""
    n = int(seconds * RATE)
    out = [0.0] * n
    tau = decay if decay else None
    a = max(1, int(attack * RATE))
    phase = [0.0] * len(partials)
    two_pi = 2.0 * math.pi
    for i in range(n):
        t = i / RATE
        f = freq
        if sweep_to is not None:
            f = freq * (sweep_to / freq) ** (i / n)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(two_pi * 5.0 * t)
        s = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += two_pi * f * mult / RATE
            s += amp * math.sin(phase[k])
        e = min(1.0, i / a)
        if tau:
            e *= math.exp(-t / tau)
        # a short fade at the very end so a cut tail never clicks
        tail = n - i
        if tail < 256:
            e *= tail / 256.0
        out[i] = s * e
    return out


def one_pole_lowpass(x, cutoff, passes=1, circular=False):
    k = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    for _ in range(passes):
        y = 0.0
        if circular:  # settle on the end first, so the first sample continues the last
            for v in x[-4096:]:
                y += k * (v - y)
        out = []
        for v in x:
            y += k * (v - y)
            out.append(y)
        x = out
    return x


def highpass(x, cutoff, circular=False):
    low = one_pole_lowpass(x, cutoff, circular=circular)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, low_cut, high_cut, circular=False):
    return one_pole_lowpass(highpass(x, low_cut, circular), high_cut, passes=2, circular=circular)


def scale(x, gain):
    return [v * gain for v in x]


def rms(x):
    if not x:
        return 0.0
    return math.sqrt(sum(v * v for v in x) / len(x))


def loud_rms(x, window=2048):
    """RMS over the loud part of a sound: the windows within 20 dB of the loudest one. Short effects have
    long quiet tails; their loudness is what the ear hears while they sound."""
    levels = []
    for start in range(0, max(1, len(x) - window + 1), window // 2):
        levels.append(rms(x[start:start + window]))
    top = max(levels) if levels else 0.0
    if top <= 0.0:
        return 0.0
    loud = [v for v in levels if v >= top * 0.1]
    return math.sqrt(sum(v * v for v in loud) / len(loud))


def normalise(x, target_rms_db, peak_db=PEAK_LIMIT_DB):
    level = loud_rms(x)
    gain = db(target_rms_db) / level if level > 0 else 1.0
    peak = max(abs(v) for v in x) * gain
    limit = db(peak_db) * 0.92  # headroom for the codec's overshoot
    if peak > limit:
        gain *= limit / peak
    return scale(x, gain)


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --- the effects ---------------------------------------------------------------------------------------

def sfx_button():
    body = tone(1046.5, 0.09, partials=((1, 1.0), (2, 0.25)), decay=0.025, attack=0.001, sweep_to=880.0)
    click = bandpass(Rng(1).noise(int(0.01 * RATE)), 2000, 6000)
    mix_into(body, scale(click, 0.6))
    return body


def scrub_loop(seed, seconds, strokes_per_second, low, high, grain):
    """Filtered noise swelling with each stroke of the tool; the stroke rate divides the loop length."""
    n = int(seconds * RATE)
    noise = Rng(seed).noise(n)
    colour = bandpass(noise, low, high, circular=True)
    out = []
    for i, v in enumerate(colour):
        phase = (i / n) * strokes_per_second * seconds
        stroke = 0.35 + 0.65 * (0.5 - 0.5 * math.cos(2.0 * math.pi * phase)) ** 1.5
        out.append(v * stroke)
    if grain:
        # bristles: sparse clicks riding on the stroke
        r = Rng(seed + 7).r
        for _ in range(int(seconds * grain)):
            at = r.randrange(n)
            click = bandpass(Rng(r.randrange(1 << 30)).noise(90), 3000, 9000)
            mix_into(out, scale(click, 0.8), at, wrap=True)
    return out


def sfx_scrub_brush():
    return scrub_loop(11, 1.0, 4, 1800, 7000, 60)


def sfx_scrub_sponge():
    return scrub_loop(12, 1.0, 3, 500, 2500, 0)


def sfx_scrub_mop():
    wet = scrub_loop(13, 1.5, 2, 250, 1800, 0)
    slosh = Rng(14).noise(len(wet))
    slosh = one_pole_lowpass(slosh, 400, passes=2, circular=True)
    return [a + 0.6 * b for a, b in zip(wet, slosh)]


def sfx_spray():
    n = RATE
    hiss = highpass(Rng(21).noise(n), 3500, circular=True)
    hiss = one_pole_lowpass(hiss, 11000, circular=True)
    # a slight flutter of the nozzle
    return [v * (0.85 + 0.15 * math.sin(2.0 * math.pi * 8.0 * i / n)) for i, v in enumerate(hiss)]


def sfx_stain_clean():
    out = silence(0.9)
    for k, note in enumerate((84, 88, 91, 96)):
        bell = tone(midi(note), 0.6, partials=((1, 1.0), (2.76, 0.3), (5.4, 0.12)), decay=0.18, attack=0.002)
        mix_into(out, bell, int(k * 0.07 * RATE), 0.7)
    shimmer = bandpass(Rng(31).noise(len(out)), 6000, 12000)
    env = envelope_adsr(len(out), 0.02, 0.3, 0.0, 0.1)
    mix_into(out, [a * b * 0.25 for a, b in zip(shimmer, env)])
    return out


def sfx_hammer():
    n = int(0.35 * RATE)
    thump = tone(110, 0.35, partials=((1, 1.0), (1.5, 0.4)), decay=0.05, attack=0.0005, sweep_to=70)
    ping = tone(2350, 0.35, partials=((1, 1.0), (2.4, 0.5), (3.9, 0.25)), decay=0.06, attack=0.0005)
    crack = bandpass(Rng(41).noise(int(0.02 * RATE)), 1500, 8000)
    out = [0.0] * n
    mix_into(out, thump, 0, 1.0)
    mix_into(out, ping, 0, 0.35)
    mix_into(out, crack, 0, 0.9)
    return out


def sfx_nail_done():
    out = silence(0.5)
    mix_into(out, tone(1760, 0.45, partials=((1, 1.0), (2.0, 0.3)), decay=0.12, attack=0.001))
    mix_into(out, tone(2637, 0.35, decay=0.08, attack=0.001), int(0.06 * RATE), 0.6)
    return out


def sfx_wrong():
    out = silence(0.42)
    buzz = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14))
    mix_into(out, tone(233, 0.18, partials=buzz, attack=0.005, decay=0.3))
    mix_into(out, tone(196, 0.22, partials=buzz, attack=0.005, decay=0.2), int(0.18 * RATE))
    return one_pole_lowpass(out, 2500)


def sfx_coins():
    out = silence(1.1)
    r = Rng(51).r
    for k in range(9):
        f = 2000 + r.random() * 900
        coin = tone(f, 0.3, partials=((1, 1.0), (1.52, 0.5), (2.8, 0.3)), decay=0.07, attack=0.0008)
        mix_into(out, coin, int((0.05 + k * 0.09 + r.random() * 0.02) * RATE), 0.5 + 0.1 * (k % 3))
    return out


def jingle(notes, step, length, decay, tail=0.6):
    out = silence(length)
    for k, spec in enumerate(notes):
        note, beats = spec if isinstance(spec, tuple) else (spec, 1)
        pluck = tone(midi(note), step * beats + tail, partials=((1, 1.0), (2, 0.35), (3, 0.12)), decay=decay,
                     attack=0.003)
        mix_into(out, pluck, int(k * step * RATE), 0.6)
    return out


def sfx_win():
    out = jingle([72, 76, 79, (84, 3)], 0.09, 1.0, 0.25)
    mix_into(out, tone(midi(60), 0.9, partials=((1, 1.0), (2, 0.2)), decay=0.35, attack=0.01), 0, 0.3)
    return out


def sfx_level_complete():
    out = jingle([67, 72, 76, 79, 76, 79, (84, 4)], 0.13, 2.0, 0.35, tail=0.9)
    for note in (48, 55, 64):
        mix_into(out, tone(midi(note), 1.6, partials=((1, 1.0), (2, 0.25)), decay=0.6, attack=0.02),
                 int(0.78 * RATE), 0.25)
    return out


def sfx_fail():
    out = silence(1.3)
    for k, note in enumerate((67, 66, 65)):
        mix_into(out, tone(midi(note), 0.32, partials=((1, 1.0), (2, 0.4), (3, 0.2)), decay=0.4, attack=0.01),
                 int(k * 0.28 * RATE), 0.6)
    mix_into(out, tone(midi(64), 0.6, partials=((1, 1.0), (2, 0.4), (3, 0.2)), vibrato=0.012, decay=0.5,
                       attack=0.01, sweep_to=midi(62)), int(0.84 * RATE), 0.6)
    return one_pole_lowpass(out, 3000)


# --- the chores' own effects ------------------------------------------------------------------------------

def swept_lowpass(x, start, end):
    """A one-pole lowpass whose cutoff glides from `start` to `end` (Hz, exponentially) over the sound: the
    air of a whoosh opening up and closing again."""
    n = len(x)
    y = 0.0
    out = []
    for i, v in enumerate(x):
        cutoff = start * (end / start) ** (i / max(1, n - 1))
        k = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        y += k * (v - y)
        out.append(y)
    return out


def shaped(x, attack, release):
    """`x` under a rise of `attack` seconds and an exponential fall with time constant `release`."""
    a = max(1, int(attack * RATE))
    return [v * (i / a if i < a else math.exp(-(i - a) / (release * RATE))) for i, v in enumerate(x)]


def thud(freq, to, seconds, decay, seed, noise_cut=900, noise_gain=0.5):
    """A soft landing: a falling sine under a short burst of dull noise."""
    body = tone(freq, seconds, partials=((1, 1.0), (2, 0.2)), decay=decay, attack=0.001, sweep_to=to)
    dust = one_pole_lowpass(Rng(seed).noise(int(0.04 * RATE)), noise_cut, passes=2)
    mix_into(body, shaped(dust, 0.001, 0.012), 0, noise_gain * 3.0)
    return body


def click(seed, seconds, low, high, release):
    return shaped(bandpass(Rng(seed).noise(int(seconds * RATE)), low, high), 0.0003, release)


def sfx_shave_buzz():
    """The razor's motor: a 120 Hz buzz with soft upper harmonics and a slow wobble of the cutter, all whole
    cycles of the 1 s loop, with a breath of filtered noise; the loop wraps without a seam."""
    n = RATE
    two_pi = 2.0 * math.pi
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for h, amp in ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12), (7, 0.06)):
            s += amp * math.sin(two_pi * 120.0 * h * t + h * 0.7)
        wobble = 0.85 + 0.15 * math.sin(two_pi * 6.0 * t)
        out.append(s * wobble)
    out = one_pole_lowpass(out, 1800, circular=True)
    hiss = bandpass(Rng(71).noise(n), 2500, 6000, circular=True)
    return [a + 0.25 * b for a, b in zip(out, hiss)]


def sfx_inject_press():
    """The plunger going down: a short airy push and a soft low pop as the dose goes in."""
    out = silence(0.32)
    push = bandpass(Rng(72).noise(int(0.22 * RATE)), 700, 2600)
    env = envelope_adsr(len(push), 0.03, 0.12, 0.3, 0.07)
    mix_into(out, [a * b for a, b in zip(push, env)], 0, 0.8)
    mix_into(out, tone(320, 0.16, partials=((1, 1.0), (2, 0.25)), decay=0.04, attack=0.002, sweep_to=190),
             int(0.12 * RATE), 0.9)
    return out


def sfx_tweezers_pop():
    """Something small coming free: a quick rising plop with a tiny click on top."""
    out = silence(0.2)
    mix_into(out, tone(420, 0.12, partials=((1, 1.0), (2, 0.15)), decay=0.03, attack=0.001, sweep_to=1300))
    mix_into(out, click(73, 0.006, 2500, 8000, 0.002), 0, 0.5)
    return out


def sfx_throw_whoosh():
    """The throw: air rushing past, opening up and closing again."""
    n = int(0.42 * RATE)
    air = swept_lowpass(highpass(Rng(74).noise(n), 300), 500, 3500)
    env = envelope_adsr(n, 0.16, 0.2, 0.2, 0.1)
    return [a * b for a, b in zip(air, env)]


def sfx_throw_hit():
    """A ball landing where it should: a soft thud and a little two-note pluck for the hit."""
    out = silence(0.55)
    mix_into(out, thud(110, 55, 0.3, 0.07, 75))
    mix_into(out, tone(midi(79), 0.35, partials=((1, 1.0), (2, 0.3)), decay=0.1, attack=0.002), int(0.03 * RATE), 0.3)
    mix_into(out, tone(midi(84), 0.35, partials=((1, 1.0), (2, 0.3)), decay=0.12, attack=0.002), int(0.1 * RATE), 0.3)
    return out


def sfx_money_drop():
    """A bundle of notes landing in its tray: a dull slap and the rustle of paper settling."""
    out = silence(0.4)
    mix_into(out, thud(170, 95, 0.18, 0.035, 76, noise_cut=1500, noise_gain=0.7), 0, 0.8)
    paper = bandpass(Rng(77).noise(int(0.3 * RATE)), 1800, 7000)
    r = Rng(78).r
    grains = [0.0] * len(paper)
    for _ in range(14):
        at = r.randrange(len(paper) - 600)
        for i in range(600):
            grains[at + i] += math.sin(math.pi * i / 600) * (0.5 + r.random())
    rustle = [a * b for a, b in zip(paper, shaped([1.0] * len(paper), 0.01, 0.09))]
    mix_into(out, [a * min(1.0, b) for a, b in zip(rustle, grains)], int(0.015 * RATE), 0.6)
    return out


def sfx_printer_run():
    """The printer working through a sheet, about as long as the print takes: a motor hum, the print head's
    chatter and the paper going by."""
    n = int(2.4 * RATE)
    two_pi = 2.0 * math.pi
    hum = [sum(a * math.sin(two_pi * 95.0 * h * i / RATE) for h, a in ((1, 1.0), (2, 0.4), (3, 0.2)))
           for i in range(n)]
    chatter = bandpass(Rng(79).noise(n), 1200, 4500)
    chatter = [v * (0.5 - 0.5 * math.cos(two_pi * 9.0 * i / RATE)) ** 3 for i, v in enumerate(chatter)]
    feed = bandpass(Rng(80).noise(n), 3000, 9000)
    env = envelope_adsr(n, 0.08, 0.1, 1.0, 0.18)
    return [(0.35 * a + 0.8 * b + 0.12 * c) * e for a, b, c, e in zip(hum, chatter, feed, env)]


def sfx_pack_drop():
    """A thing set down in a cardboard box: a hollow thump with the box's short ring."""
    out = silence(0.35)
    mix_into(out, thud(135, 75, 0.25, 0.05, 81, noise_cut=1100, noise_gain=0.6))
    mix_into(out, tone(260, 0.2, partials=((1, 1.0), (1.6, 0.4)), decay=0.035, attack=0.001), 0, 0.25)
    return out


def sfx_tap_pop():
    """A tap that moves a step on: a round bubbly pop."""
    out = silence(0.16)
    mix_into(out, tone(380, 0.11, partials=((1, 1.0), (2, 0.1)), decay=0.028, attack=0.001, sweep_to=950))
    return out


def sfx_collect_ding():
    """Something gathered where it belongs: a bright two-note bell."""
    out = silence(0.6)
    bell = ((1, 1.0), (2.76, 0.25), (5.4, 0.08))
    mix_into(out, tone(midi(88), 0.45, partials=bell, decay=0.12, attack=0.001), 0, 0.6)
    mix_into(out, tone(midi(95), 0.5, partials=bell, decay=0.16, attack=0.001), int(0.07 * RATE), 0.55)
    return out


def sfx_fire_whoosh():
    """A stick or log landing in the flames: a soft roar flaring up, and a few crackles after it."""
    n = int(0.8 * RATE)
    roar = swept_lowpass(Rng(82).noise(n), 1800, 350)
    out = [v * e for v, e in zip(roar, envelope_adsr(n, 0.05, 0.3, 0.25, 0.3))]
    r = Rng(83).r
    for k in range(9):
        at = int((0.06 + r.random() * 0.6) * RATE)
        mix_into(out, click(84 + k, 0.008, 1500, 7000, 0.0015), at, 0.5 + 0.5 * r.random())
    return out


def sfx_install_click():
    """A part snapping onto its place: two quick plastic clicks, the second one settling."""
    out = silence(0.16)
    for at, f, gain in ((0.0, 2200, 1.0), (0.035, 1500, 0.7)):
        snap = tone(f, 0.06, partials=((1, 1.0), (1.8, 0.4)), decay=0.014, attack=0.0003)
        mix_into(snap, click(93 + int(f), 0.006, 2000, 9000, 0.0015), 0, 0.6)
        mix_into(out, snap, int(at * RATE), gain)
    return out


def sfx_key_press():
    """A key of the on-screen keyboard: a small soft tap."""
    out = silence(0.09)
    mix_into(out, tone(700, 0.06, partials=((1, 1.0), (2.3, 0.2)), decay=0.012, attack=0.0005, sweep_to=600))
    mix_into(out, click(95, 0.004, 1500, 6000, 0.001), 0, 0.4)
    return out


# --- the music -----------------------------------------------------------------------------------------

BPM = 90
BEAT = 60.0 / BPM
BARS = 24  # 24 bars of 4 beats at 90 bpm: 64 s


def music_ingame():
    """A calm loop: a soft pad on I-vi-IV-V (C major), a plucked arpeggio over it, a round bass and a
    light shaker. Everything wraps at the loop end, so the piece runs on without a seam."""
    n = int(round(BARS * 4 * BEAT * RATE))
    left = [0.0] * n
    right = [0.0] * n
    chords = [(48, [60, 64, 67, 72]), (45, [57, 60, 64, 69]), (41, [57, 60, 65, 69]), (43, [55, 59, 62, 67])]
    # the second half lifts the arpeggio an octave in places for variety
    beat_samples = BEAT * RATE

    def at(beat):
        return int(round(beat * beat_samples))

    for bar in range(BARS):
        root, chord = chords[(bar // 2) % 4]
        start = bar * 4
        if bar % 2 == 0:
            # pad: two bars per chord, slow swell, wrapping tail
            for k, note in enumerate(chord[:3]):
                pad = tone(midi(note), 8 * BEAT + 1.5, partials=((1, 1.0), (2, 0.15), (3, 0.05)), attack=1.2,
                           vibrato=0.002)
                env = envelope_adsr(len(pad), 1.2, 2.0, 0.7, 2.0)
                pad = [a * b for a, b in zip(pad, env)]
                pan = 0.3 + 0.2 * k
                mix_into(left, pad, at(start), 0.10 * (1 - pan), wrap=True)
                mix_into(right, pad, at(start), 0.10 * pan, wrap=True)
            # bass: root on beats 1 and 3 of each bar of the pair
            for b in (0, 2, 4, 6):
                bass = tone(midi(root - 12 if root > 44 else root), BEAT * 1.8,
                            partials=((1, 1.0), (2, 0.3)), decay=0.6, attack=0.01)
                mix_into(left, bass, at(start + b), 0.22, wrap=True)
                mix_into(right, bass, at(start + b), 0.22, wrap=True)
        # arpeggio: eighth notes up and down the chord
        pattern = [0, 1, 2, 3, 2, 1, 2, 1]
        lift = 12 if (bar // 4) % 3 == 2 else 0
        for e, idx in enumerate(pattern):
            note = chord[idx] + lift
            pluck = tone(midi(note), 1.2, partials=((1, 1.0), (2, 0.3), (4, 0.08)), decay=0.28, attack=0.003)
            pan = 0.35 + 0.3 * (idx / 3.0)
            mix_into(left, pluck, at(start + e * 0.5), 0.09 * (1 - pan), wrap=True)
            mix_into(right, pluck, at(start + e * 0.5), 0.09 * pan, wrap=True)
    # shaker on the off-beats, from the fourth bar on the whole way round
    r = Rng(61)
    shake = bandpass(r.noise(int(0.06 * RATE)), 5000, 11000)
    env = envelope_adsr(len(shake), 0.005, 0.05, 0.0, 0.01)
    shake = [a * b for a, b in zip(shake, env)]
    for beat in range(BARS * 4):
        mix_into(left, shake, at(beat + 0.5), 0.05, wrap=True)
        mix_into(right, shake, at(beat + 0.5), 0.04, wrap=True)
    # a short circular echo for space
    delay = at(0.75)
    for ch in (left, right):
        dry = list(ch)
        for i in range(n):
            ch[i] += 0.22 * dry[(i - delay) % n]
    return left, right


# --- writing ---------------------------------------------------------------------------------------------

# (name, make, loop, volume in the database). The jingles sit a little under 1: they land on top of a
# scrub loop, a stain's chime and the music, and the mix keeps about 3 dB of headroom there.
EFFECTS = [
    ("SfxBtn", sfx_button, False, 0.8),
    ("SfxScrubBrush", sfx_scrub_brush, True, 0.7),
    ("SfxScrubSponge", sfx_scrub_sponge, True, 0.7),
    ("SfxScrubMop", sfx_scrub_mop, True, 0.7),
    ("SfxSpray", sfx_spray, True, 0.6),
    ("SfxStainClean", sfx_stain_clean, False, 0.7),
    ("SfxHammer", sfx_hammer, False, 0.85),
    ("SfxNailDone", sfx_nail_done, False, 0.8),
    ("SfxWrong", sfx_wrong, False, 0.8),
    ("SfxCoins", sfx_coins, False, 0.8),
    ("SfxWin", sfx_win, False, 0.8),
    ("SfxLevelComplete", sfx_level_complete, False, 0.85),
    ("SfxFail", sfx_fail, False, 0.85),
]
MUSIC = [("MusicIngame", music_ingame, 0.6)]

# Each chore's own sounds, one block per chore, in the order the chores come in the catalogue. A chore
# adds its block here (synthesis functions above, names starting "Sfx" and the chore's name, e.g.
# "SfxShaveBuzz"), and its code plays them by name; the database lists them after the shared sounds,
# chore by chore. The cleaning and workshop chores use the shared sounds above.
CHORE_EFFECTS = {
    "tap": [("SfxTapPop", sfx_tap_pop, False, 0.8)],
    "money": [("SfxMoneyDrop", sfx_money_drop, False, 0.8)],
    "collect": [("SfxCollectDing", sfx_collect_ding, False, 0.75)],
    "shave": [("SfxShaveBuzz", sfx_shave_buzz, True, 0.6)],
    "printer": [("SfxPrinterRun", sfx_printer_run, False, 0.7)],
    "fire": [("SfxFireWhoosh", sfx_fire_whoosh, False, 0.8)],
    "inject": [("SfxInjectPress", sfx_inject_press, False, 0.8)],
    "takeOut": [("SfxTweezersPop", sfx_tweezers_pop, False, 0.8)],
    "install": [("SfxInstallClick", sfx_install_click, False, 0.85)],
    "packing": [("SfxPackDrop", sfx_pack_drop, False, 0.85)],
    "throw": [("SfxThrowWhoosh", sfx_throw_whoosh, False, 0.7), ("SfxThrowHit", sfx_throw_hit, False, 0.85)],
    "type": [("SfxKeyPress", sfx_key_press, False, 0.6)],
}


def all_effects():
    return EFFECTS + [effect for block in CHORE_EFFECTS.values() for effect in block]


def write_wav(path, channels):
    frames = len(channels[0])
    data = array.array("h")
    for i in range(frames):
        for ch in channels:
            v = max(-1.0, min(1.0, ch[i]))
            data.append(int(round(v * 32767)))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def encode(channels, out_path, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        write_wav(wav, channels)
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-o", out_path, wav], check=True)


def relpath(name):
    return "sounds/%s.ogg" % name


def build(only=()):
    os.makedirs(os.path.join(CONTENT, "sounds"), exist_ok=True)
    entries = []
    for name, make, loop, volume in all_effects():
        if only and name not in only:
            entries.append((name, volume))
            continue
        mono = normalise(make(), EFFECT_RMS_DB)
        encode([mono], os.path.join(CONTENT, relpath(name)), 5)
        entries.append((name, volume))
        print("wrote", relpath(name), "%.2f s" % (len(mono) / RATE), "loop" if loop else "")
    for name, make, volume in MUSIC:
        entries.append((name, volume))
        if only and name not in only:
            continue
        left, right = make()
        # Folded to one channel: a phone's speaker is one, and a mono piece decodes in half the time
        # (the game decodes the whole loop when the music starts).
        mono = normalise([(a + b) * 0.5 for a, b in zip(left, right)], MUSIC_RMS_DB)
        encode([mono], os.path.join(CONTENT, relpath(name)), 4)
        print("wrote", relpath(name), "%.1f s" % (len(mono) / RATE), "loop")
    write_database(entries)


AUDIO_DATABASE = guid("config/AudioDatabase")
AUDIO_MANAGER_PREFAB = guid("prefab/AudioManager")
AUDIO_INSTALLER_PREFAB = guid("prefab/AudioInstaller")


def write_json(path, data):
    with open(os.path.join(CONTENT, path), "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")
    print("wrote", os.path.join(CONTENT, path))


def write_prefabs():
    """The audio manager template (its two sources) and the installer template that the loader
    configuration lists; the installer makes the manager under itself."""
    os.makedirs(os.path.join(CONTENT, "prefabs", "Audio"), exist_ok=True)
    write_json("prefabs/Audio/AudioManager.prefab.json", {
        "name": "AudioManager",
        "components": [{"type": "AudioManager",
                        "soundsSource": {"ref": "Sounds", "component": "AudioSource"},
                        "musicSource": {"ref": "Music", "component": "AudioSource"}}],
        "children": [
            {"name": "Sounds", "components": [{"type": "AudioSource", "volume": 1, "loop": False, "playOnAwake": False}]},
            # The music starts silent and fades in to its entry's volume.
            {"name": "Music", "components": [{"type": "AudioSource", "volume": 0, "loop": True, "playOnAwake": False}]},
        ],
    })
    write_json("prefabs/Audio/AudioInstaller.prefab.json", {
        "name": "Audio",
        "components": [{"type": "AudioInstaller", "audioManagerPrefab": AUDIO_MANAGER_PREFAB,
                        "audioDatabase": AUDIO_DATABASE}],
    })


def write_database(entries):
    # The music first, then the shared effects, then each chore's block, as CHORE_EFFECTS lists them.
    entries = [e for e in entries if e[0].startswith("Music")] + [e for e in entries if not e[0].startswith("Music")]
    clips = [{"audioClipName": name, "audioClip": {"m_AssetGUID": guid(name)}, "volume": volume}
             for name, volume in entries]
    database = {
        "type": "AudioDatabase",
        # Chores add their own sounds after these, one block per chore (its name first), so the
        # database reads as a list of what each chore sounds like; the names are what code asks for.
        "audioClips": clips,
    }
    write_json("configs/AudioDatabase.json", database)
    write_prefabs()
    print("content/assets.json lines:")
    for name, _ in entries:
        print('    {"guid": "%s", "path": "%s", "type": "sound", "address": "Sounds/%s"},' % (guid(name), relpath(name), name))
    print('    {"guid": "%s", "path": "configs/AudioDatabase.json", "type": "config", "address": "Configs/AudioDatabase"},'
          % AUDIO_DATABASE)
    print('    {"guid": "%s", "path": "prefabs/Audio/AudioManager.prefab.json", "type": "prefab", "address": "Audio/AudioManager"},'
          % AUDIO_MANAGER_PREFAB)
    print('    {"guid": "%s", "path": "prefabs/Audio/AudioInstaller.prefab.json", "type": "prefab", "address": "Audio/AudioInstaller"},'
          % AUDIO_INSTALLER_PREFAB)


def check():
    """Decodes every written sound with oggdec and reports its length, peak and RMS; fails on clipping."""
    bad = 0
    for name, *_ in all_effects() + MUSIC:
        path = os.path.join(CONTENT, relpath(name))
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "decoded.wav")
            subprocess.run(["oggdec", "--quiet", "-o", wav, path], check=True)
            with wave.open(wav) as w:
                frames = w.getnframes()
                raw = array.array("h", w.readframes(frames))
                channels = w.getnchannels()
        samples = [v / 32768.0 for v in raw]
        peak = max(abs(v) for v in samples)
        level = loud_rms(samples)
        clipped = sum(1 for v in raw if v >= 32767 or v <= -32768)
        verdict = "ok" if peak < db(-0.5) and clipped == 0 else "CLIPS"
        bad += verdict != "ok"
        print("%-18s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %s" %
              (name, frames / RATE, 20 * math.log10(peak), 20 * math.log10(level), verdict))
    return bad


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="decode the written sounds and report their levels")
    parser.add_argument("--database-only", action="store_true",
                        help="rewrite the audio database and the audio prefabs, not the sounds")
    parser.add_argument("--only", nargs="*", default=[], metavar="NAME",
                        help="write only these sounds (oggenc numbers each stream anew, so untouched files "
                             "would change for nothing)")
    args = parser.parse_args()
    if args.check:
        sys.exit(1 if check() else 0)
    if args.database_only:
        write_database([(name, volume) for name, _, _, volume in all_effects()] +
                       [(name, volume) for name, _, volume in MUSIC])
        return
    build(set(args.only))
    sys.exit(1 if check() else 0)


if __name__ == "__main__":
    main()
