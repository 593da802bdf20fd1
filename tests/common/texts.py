"""What tintor2 asks and how a run ends: the dialogue's questions, the help
block and the exit statuses, written once for the black-box and terminal tests.

Texts are as the tool writes them. `redirected_line` gives a line's bytes in a
redirected output, `screen_row` the row a terminal shows for it.
"""

CRLF = b"\r\n"

# The yes/no questions are lines that end in a space; the color question stays
# on its line, followed by the answer line's "? ".
ASK_RESET = "Do you want to reset colors? (Y/N) "
ASK_CAMOUFLAGE = "Do you want camouflage settings? (Y/N) "
ASK_COLOR = "What color do you want? (0-255) ? "
ASK_COVERAGE = "Do you want entire body coverage? (Y/N) "
REDO_FROM_START = "Redo from start"

HELP_LINES = [
    "",
    "Command line parameters",
    "",
    "R         = Reset to original colors",
    "C [A|P]   = Camouflage [A]ll or [P]artial coverage",
    "nnn [A|P] = set [A]ll or [P]artial to color nnn",
    "",
]

STATUS_DONE = 0
STATUS_NO_GAME_DATA = 1  # no usable game data file, or key input that ran out
STATUS_BREAK = 130


def redirected_line(text):
    return text.encode() + CRLF


def screen_row(text):
    """A screen capture drops the spaces at the end of a row."""
    return text.rstrip(" ")
