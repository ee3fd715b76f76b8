#!/usr/bin/env python3
"""Measures a capture of the game's sound output: the raw file SDL's "disk" audio driver writes
(signed 16-bit, interleaved, at the mixer's rate and channel count). Prints the peak and RMS of every
second, counts samples at full scale (clipping) and finds silent stretches, and can write the capture
as a WAV file to listen to.

Capture a run with, for example:
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/capture.raw \\
        xvfb-run -a build/rel/app/oddjobs --no-vsync --autoplay --levels 5 --data-dir /tmp/capture-data
then:
    python3 tools/check_audio_capture.py /tmp/capture.raw --wav /tmp/capture.wav
Exit status 1 when the capture clips.
"""
import argparse
import array
import math
import sys
import wave


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("capture")
    parser.add_argument("--rate", type=int, default=44100)
    parser.add_argument("--channels", type=int, default=2)
    parser.add_argument("--wav", help="also write the capture as a WAV file")
    parser.add_argument("--quiet", action="store_true", help="only the summary")
    args = parser.parse_args()

    data = array.array("h")
    with open(args.capture, "rb") as f:
        raw = f.read()
    data.frombytes(raw[: len(raw) - len(raw) % 2])
    if sys.byteorder != "little":
        data.byteswap()
    per_second = args.rate * args.channels
    seconds = len(data) / per_second
    clipped = sum(1 for v in data if v >= 32767 or v <= -32768)
    silent_run = 0
    longest_silence = 0.0
    peak_all = 0
    lines = []
    for start in range(0, len(data), per_second):
        chunk = data[start:start + per_second]
        if not chunk:
            break
        peak = max(abs(v) for v in chunk)
        rms = math.sqrt(sum(v * v for v in chunk) / len(chunk))
        peak_all = max(peak_all, peak)
        db_peak = 20 * math.log10(max(peak, 1) / 32768)
        db_rms = 20 * math.log10(max(rms, 1) / 32768)
        if db_rms < -60:
            silent_run += 1
            longest_silence = max(longest_silence, silent_run)
        else:
            silent_run = 0
        lines.append("%4d s  peak %6.1f dBFS  rms %6.1f dBFS" % (start // per_second, db_peak, db_rms))
    if not args.quiet:
        print("\n".join(lines))
    print("%.1f s captured, peak %.1f dBFS, %d clipped samples, longest silence %d s"
          % (seconds, 20 * math.log10(max(peak_all, 1) / 32768), clipped, longest_silence))
    if args.wav:
        with wave.open(args.wav, "wb") as w:
            w.setnchannels(args.channels)
            w.setsampwidth(2)
            w.setframerate(args.rate)
            w.writeframes(data.tobytes())
        print("wrote", args.wav)
    sys.exit(1 if clipped else 0)


if __name__ == "__main__":
    main()
