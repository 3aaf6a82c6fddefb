"""The sound generator: same bytes on every run, the committed WAVs are its output, and each file is what the
game's audio loads (16-bit mono PCM, short effects, a music loop of 8 to 16 seconds that joins without a click).

Run from the repository root:  python3 -m unittest discover -s tests/scripts -v
"""
import filecmp
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "make-sounds")
AUDIO = os.path.join(ROOT, "assets", "audio")


def generate(out):
    subprocess.run([sys.executable, SCRIPT, out], check=True, capture_output=True)


def read_samples(path):
    with wave.open(path) as w:
        n = w.getnframes()
        return w.getnchannels(), w.getsampwidth(), w.getframerate(), struct.unpack("<%dh" % n, w.readframes(n))


def same_tree(a, b):
    names_a, names_b = sorted(os.listdir(a)), sorted(os.listdir(b))
    if names_a != names_b:
        return False, "files differ: %s vs %s" % (names_a, names_b)
    _, mismatch, errors = filecmp.cmpfiles(a, b, names_a, shallow=False)
    return not (mismatch or errors), "different bytes: %s" % (mismatch + errors)


class GeneratorOutput(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first = os.path.join(cls.tmp.name, "first")
        generate(cls.first)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_two_runs_give_the_same_bytes(self):
        second = os.path.join(self.tmp.name, "second")
        generate(second)
        ok, why = same_tree(self.first, second)
        self.assertTrue(ok, why)

    def test_committed_audio_is_the_generators_output(self):
        ok, why = same_tree(self.first, AUDIO)
        self.assertTrue(ok, why + " (run scripts/make-sounds and commit assets/audio)")


class CommittedSounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(AUDIO, "sounds.json")) as f:
            cls.index = json.load(f)

    def test_every_listed_sound_is_a_16_bit_mono_wav_of_its_length(self):
        names = [s["name"] for s in self.index["sounds"]]
        self.assertEqual(len(names), len(set(names)))
        for s in self.index["sounds"]:
            with self.subTest(sound=s["name"]):
                channels, width, rate, samples = read_samples(os.path.join(AUDIO, s["file"]))
                self.assertEqual((channels, width, rate), (1, 2, self.index["sample_rate"]))
                self.assertAlmostEqual(len(samples) / rate, s["seconds"], places=2)
                peak = max(abs(v) for v in samples)
                self.assertGreater(peak, 8000, "too quiet to hear")
                self.assertLess(peak, 32767, "clipped")
                if not s["loop"]:
                    self.assertLessEqual(s["seconds"], 1.5, "an effect should be short")
                    # an effect fades out: its last hundredth of a second is near silence
                    self.assertLess(max(abs(v) for v in samples[-rate // 100:]), 0.1 * peak)

    def test_the_sounds_the_game_needs_are_there(self):
        names = {s["name"] for s in self.index["sounds"]}
        for needed in ("pickup_product", "drop_product", "cash_register", "money_collect", "unlock", "upgrade",
                       "button_click", "popup_open", "popup_close", "alarm", "footstep", "customer_happy",
                       "wake_up", "reward_tick", "music_loop"):
            self.assertIn(needed, names)

    def test_music_loops_cleanly(self):
        loops = [s for s in self.index["sounds"] if s["loop"]]
        self.assertEqual([s["name"] for s in loops], ["music_loop"])
        _, _, rate, samples = read_samples(os.path.join(AUDIO, loops[0]["file"]))
        self.assertTrue(8 <= len(samples) / rate <= 16)
        steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))
        seam = abs(samples[0] - samples[-1])
        # the jump from the last sample back to the first is no larger than the music's ordinary steps
        self.assertLessEqual(seam, steps[int(len(steps) * 0.99)])

    def test_total_size_stays_small(self):
        total = sum(os.path.getsize(os.path.join(AUDIO, s["file"])) for s in self.index["sounds"])
        self.assertLess(total, 2 * 1024 * 1024)


if __name__ == "__main__":
    unittest.main()
