"""The script tests that cannot run on a target, by name, each with its reason.

This is the one list of them; a whole script that a target cannot run is
left out where its CMakeLists registers it. The unit tests of POSIX-only
behaviour live in *-posix_test.cc files, which a Windows build leaves out,
as it leaves out *-win32_test.cc elsewhere.
"""

import os
import sys

# script.Class.test_method -> why the test cannot run there.
WINDOWS = {
    "test_errors.DiskFullTest.test_a_write_past_the_file_size_limit_is_disk_full_after_earlier_bytes":
        "a file size limit (RLIMIT_FSIZE) is POSIX-only; under wine it shows as a device error",
    "test_errors.GameDataRefusedTest.test_a_game_data_file_another_program_writes_is_refused_before_any_write":
        "the test holds a POSIX record lock, which wine's share modes do not see",
    "test_full_run.ClosedStreamsTest.test_closed_standard_streams_never_let_console_text_into_a_file":
        "closed descriptors 0 to 2 are a POSIX state; wine's own start-up takes them over",
    "test_restore.RestoreTest.test_after_a_terminating_signal":
        "SIGHUP and SIGTERM sent from outside are POSIX signals",
    "test_error_wait.KeyWaitTest.test_keys_typed_before_the_report_do_not_end_the_wait":
        "it waits on the terminal's input queue, which the console under wine drains at once",
}

SKIPS = {"Windows": WINDOWS}


def skip_reason(test_case):
    """Why `test_case` cannot run on the target under test, or None."""
    skips = SKIPS.get(os.environ.get("TINTOR2_SYSTEM", ""), {})
    script = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    name = f"{script}.{type(test_case).__name__}.{test_case._testMethodName}"
    return skips.get(name)
