#!/usr/bin/env bash
# A download of the full memory (65,535 positions by default) from the simulated recorder,
# paced at 57600 baud, through the real window and QSerialPort. Takes about 3 minutes.
# Usage: bench/odczyt_tempo.sh [BUILD_DIR] [POSITIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export TRASOGRAF_BUILD_DIR=$(realpath "$build") QT_QPA_PLATFORM=offscreen
export TRASOGRAF_TEMPO=${2:-65535}
"$build/tests/test_e2e" --gtest_filter='OdczytE2E.TempoLaczaPelnaPamiec'
