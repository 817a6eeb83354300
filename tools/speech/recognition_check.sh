#!/usr/bin/env bash
# Recognition check of a speech file: which of its 28 texts a speech recogniser (pocketsphinx, en-us
# model) hears in each recording through a small speaker with a 4 kHz and with a 3 kHz low-pass,
# a forced choice among the 28 like a learner who knows the names (recognise_speech.py says how).
#   tools/speech/recognition_check.sh [SPEECH_FILE] [recognise_speech.py options]
# SPEECH_FILE defaults to game/data/qav.sez. The last line gives the totals.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
file=$here/../../game/data/qav.sez
case "${1:-}" in ''|-*) ;; *) file=$1; shift ;; esac
"$here/setup_speech.sh" --recognise
# The Debian interpreter, whose packages hold the recogniser's module (another python3 may come first).
exec /usr/bin/python3 "$here/recognise_speech.py" "$file" "$@"
