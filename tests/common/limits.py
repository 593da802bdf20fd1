"""Child set-ups that put a run under a system limit."""

import resource
import signal


def limit_file_size(max_bytes, on_limit=signal.SIG_DFL):
    """A child set-up that makes writes past `max_bytes` fail, with SIGXFSZ
    set to `on_limit` when the program starts (SIG_DFL leaves the program to
    ignore it itself, SIG_IGN spares it that)."""

    def apply():
        signal.signal(signal.SIGXFSZ, on_limit)
        resource.setrlimit(resource.RLIMIT_FSIZE, (max_bytes, max_bytes))

    return apply
