#!/usr/bin/python3
# quillmere-cluster on a two-worker local Dask cluster: its output must be byte for byte the one
# quillmere-harvest writes in one run, also when a worker process is killed during the run.
# Usage: ClusterDriverTest.py HARVESTER DRIVER
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HARVESTER = DRIVER = None
SKIPPED = 77  # CTest's SKIP_RETURN_CODE for this test


def write(folder, name, data):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
    return path


def fixture(folder):
    """A few files with every line end, zero bytes (which end a text unless --binary) and long
    lines, so that parts begin and end inside files."""
    lines = b"".join(b"row %d <Person%d@Example.org>\r\n" % (i, i % 300) for i in range(2000))
    write(folder, "big.txt", lines + b"\0hidden@after.nul\n" + lines.replace(b"Person", b"late"))
    write(folder, "small.txt", b"Ann <ann@example.com>\rbob@x.org, ANN@EXAMPLE.COM\n")
    write(folder, "tree/b.txt", b"b@tree.org")
    write(folder, "tree/a/z.txt", b"az@tree.org\0zero@tree.org")
    write(folder, "select.txt", b"PERSON7@example.org new@select.org\0late7@example.org person8@example.org")


def run(command, folder):
    return subprocess.run(command, cwd=folder, capture_output=True, stdin=subprocess.DEVNULL,
                          timeout=300)


class ClusterDriverTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="quillmere-cluster-test-")
        fixture(self.folder)

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.folder])

    def assertSameAsOneRun(self, arguments, driver_options):
        single = run([HARVESTER, *arguments], self.folder)
        driven = run([DRIVER, "--harvester", HARVESTER, *driver_options, *arguments], self.folder)
        self.assertEqual(driven.stdout, single.stdout, driven.stderr.decode(errors="replace"))
        self.assertEqual(driven.returncode, single.returncode, driven.stderr)
        return single, driven

    def test_local_cluster_gives_the_output_of_one_run(self):
        single, driven = self.assertSameAsOneRun(
            ["big.txt", "missing.txt", "-r", "tree", "small.txt"], ["--workers", "2", "--parts", "5"])
        self.assertEqual(single.returncode, 2)
        self.assertIn(b"quillmere-harvest: Cannot open file \"" + os.path.join(
            self.folder, "missing.txt").encode() + b"\". No such file or directory\n", driven.stderr)
        self.assertIn(b"part 5/5 done", driven.stderr)
        single, _ = self.assertSameAsOneRun(
            ["-a", "big.txt", "small.txt", "--select", "select.txt", "--add", "--dump", "2"],
            ["--workers", "2", "--parts", "7"])
        self.assertIn(b"new@select.org", single.stdout)

    def test_wrong_command_lines_exit_with_64(self):
        for arguments in (["--parts", "0", "big.txt"], ["-"], [], ["--part", "1/2", "big.txt"],
                          ["--scheduler", "tcp://127.0.0.1:1", "--workers", "2", "big.txt"]):
            done = run([DRIVER, "--harvester", HARVESTER, *arguments], self.folder)
            self.assertEqual(done.returncode, 64, arguments)
            self.assertEqual(done.stdout, b"")
            self.assertIn(b"quillmere-cluster: ", done.stderr)

    def test_a_killed_workers_part_is_run_again(self):
        from distributed import Client, LocalCluster
        # A harvester that notes each part it starts and takes a second over it, so that both
        # workers are inside a part when one of them is killed.
        log = os.path.join(self.folder, "started.log")
        slow = write(self.folder, "slow-harvester", (
            "#!/bin/sh\n"
            "case \"$*\" in *--part=*) echo \"$*\" >> '%s'; sleep 1 ;; esac\n"
            "exec '%s' \"$@\"\n" % (log, HARVESTER)).encode())
        os.chmod(slow, 0o755)
        arguments = ["big.txt", "small.txt", "-r", "tree"]
        single = run([HARVESTER, *arguments], self.folder)
        with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                          dashboard_address=None, silence_logs=40) as cluster, \
                Client(cluster) as client:
            driver = subprocess.Popen(
                [DRIVER, "--harvester", slow, "--scheduler", cluster.scheduler_address,
                 "--parts", "6", "--work-dir", os.path.join(self.folder, "lists"), *arguments],
                cwd=self.folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                stdin=subprocess.DEVNULL)
            deadline = time.monotonic() + 60
            while self.started(log) < 2:
                self.assertLess(time.monotonic(), deadline, "no part started")
                time.sleep(0.05)
            victim = sorted(client.run(os.getpid).values())[0]
            os.kill(victim, signal.SIGKILL)
            out, err = driver.communicate(timeout=240)
        self.assertEqual(out, single.stdout, err.decode(errors="replace"))
        self.assertEqual(driver.returncode, single.returncode, err)
        self.assertGreater(self.started(log), 6, "no part was run again")

    @staticmethod
    def started(log):
        """How many parts the slow harvester has started."""
        if not os.path.exists(log):
            return 0
        with open(log) as lines:
            return len(lines.readlines())


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: ClusterDriverTest.py HARVESTER DRIVER")
    HARVESTER, DRIVER = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    try:
        import distributed  # noqa: F401
    except ImportError:
        print("SKIPPED: python3-distributed is not installed (apt-get install python3-distributed)")
        sys.exit(SKIPPED)
    unittest.main(argv=sys.argv[:1], verbosity=2)
