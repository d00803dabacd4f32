# The layers each benchmark links beyond trasograf_app: bench/CMakeLists.txt links them, and the
# layering check (SprawdzWarstwy.cmake) lets each include no more than them.
# The log's PDF is written through Qt, and the archive is kept through Qt SQL.
set(warstwy_bench_ewidencja platform)
set(warstwy_bench_archiwum platform)
# The command line's benchmark runs the program in-process, over Qt Core.
set(warstwy_bench_cli cli platform)
# The map's benchmark draws its window.
set(warstwy_bench_mapa ui platform)
