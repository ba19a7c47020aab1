#!/usr/bin/env python3
"""Synthesises the game's sounds into data/audio/: start.wav, new.wav, alphabets.wav and beep.wav.

Plain additive synthesis with the standard library only; running it again gives the same bytes.
Every sound holds the game while it plays, so each is kept short.
"""

import math
import struct
import wave
from pathlib import Path

AUDIO = Path(__file__).resolve().parent.parent / "data" / "audio"
RATE = 44100
FULL_SCALE = 32767


def decibels(db):
    return 10 ** (db / 20)


def note_frequency(name):
    """Equal-tempered frequency of a note such as "C5" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    return 440.0 * 2 ** (steps / 12 + int(name[1:]) - 4)


class Track:
    """A mono buffer of float samples that tones are mixed into."""

    def __init__(self, seconds):
        self.samples = [0.0] * round(seconds * RATE)

    def add_tone(self, start, frequency, partials, attack=0.004, level=1.0):
        """Adds a struck tone: each partial is (frequency ratio, level, decay time in seconds),
        fading exponentially after a short raised-cosine attack that keeps the onset click-free."""
        first = round(start * RATE)
        for i in range(first, len(self.samples)):
            t = (i - first) / RATE
            onset = 0.5 - 0.5 * math.cos(math.pi * t / attack) if t < attack else 1.0
            value = sum(
                gain * math.exp(-t / decay) * math.sin(2 * math.pi * frequency * ratio * t)
                for ratio, gain, decay in partials
            )
            self.samples[i] += level * onset * value

    def fade_out(self, seconds):
        """Brings the tail smoothly to zero, so the sound does not end on a click."""
        length = round(seconds * RATE)
        end = len(self.samples)
        for i in range(max(0, end - length), end):
            self.samples[i] *= 0.5 + 0.5 * math.cos(math.pi * (i - (end - length)) / length)

    def write(self, name, peak_db):
        """Normalises the peak to `peak_db` dBFS and writes 16-bit PCM mono."""
        peak = max(abs(s) for s in self.samples)
        scale = decibels(peak_db) * FULL_SCALE / peak
        frames = b"".join(struct.pack("<h", round(s * scale)) for s in self.samples)
        with wave.open(str(AUDIO / name), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(frames)


# A soft mallet on a tuned bar: a strong fundamental, gentle harmonics that die away first.
# The arpeggio's notes are damped sooner than the chord's, so that each one stands out.
MALLET = ((1.0, 1.0, 0.20), (2.0, 0.30, 0.09), (3.0, 0.10, 0.05))
RINGING_MALLET = ((1.0, 1.0, 0.50), (2.0, 0.30, 0.20), (3.0, 0.10, 0.10))
# A small bell: a bright, slightly inharmonic spectrum that rings a little longer.
BELL = ((1.0, 1.0, 0.30), (2.0, 0.45, 0.18), (2.76, 0.30, 0.12), (5.4, 0.12, 0.05))


def start_jingle():
    """A rising C major arpeggio landing on a ringing chord: about 1.9 s."""
    track = Track(1.9)
    for beat, name in enumerate(("C5", "E5", "G5", "C6")):
        track.add_tone(0.12 * beat, note_frequency(name), MALLET)
    for name in ("E5", "G5", "C6", "E6"):
        track.add_tone(0.58, note_frequency(name), RINGING_MALLET, level=0.6)
    track.fade_out(0.25)
    track.write("start.wav", peak_db=-1.0)


def new_game_chime():
    """Two quick bell strokes a fifth apart, rising: about 0.8 s."""
    track = Track(0.8)
    track.add_tone(0.0, note_frequency("A5"), BELL)
    track.add_tone(0.09, note_frequency("E6"), BELL)
    track.fade_out(0.15)
    track.write("new.wav", peak_db=-1.0)


def letter_pop():
    """A soft pop: a sine whose pitch falls quickly while it dies away, 70 ms in all."""
    track = Track(0.07)
    phase = 0.0
    for i in range(len(track.samples)):
        t = i / RATE
        frequency = 450 + 750 * math.exp(-t / 0.012)
        phase += 2 * math.pi * frequency / RATE
        onset = 0.5 - 0.5 * math.cos(math.pi * t / 0.002) if t < 0.002 else 1.0
        track.samples[i] = onset * math.exp(-t / 0.014) * math.sin(phase)
    track.fade_out(0.02)
    track.write("alphabets.wav", peak_db=-3.0)


def beep():
    """The beep of a right word and of the time-out: one short, bright bell stroke, 0.25 s.
    It is played without waiting, so its length holds nothing up; short, so two in a row are heard as two."""
    track = Track(0.25)
    track.add_tone(0.0, note_frequency("C6"), ((1.0, 1.0, 0.08), (2.0, 0.35, 0.05), (3.0, 0.12, 0.03)))
    track.fade_out(0.06)
    track.write("beep.wav", peak_db=-3.0)


def main():
    AUDIO.mkdir(parents=True, exist_ok=True)
    start_jingle()
    new_game_chime()
    letter_pop()
    beep()


if __name__ == "__main__":
    main()
