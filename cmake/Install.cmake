# `cmake --install <build> --prefix P`: the programs in P/bin, their files in P/share/ostrel, where the programs
# look for them relative to themselves (engine/base/PackageRoots.h), so that the prefix can move.

set(OSTREL_SHARE share/ostrel)
install(TARGETS ostrel ostrel-server ostrel-artgen RUNTIME DESTINATION bin)
# The tables, texts, scenes and window layouts.
install(DIRECTORY data/ DESTINATION ${OSTREL_SHARE}/data)
install(DIRECTORY ${OSTREL_ART_DIR}/ DESTINATION ${OSTREL_SHARE}/res PATTERN .generated EXCLUDE)
# The local server's world and operator, and the keys that it and the client share in a local game.
install(DIRECTORY src/testserver/fixtures/ DESTINATION ${OSTREL_SHARE}/fixtures)
install(FILES tests/fixtures/test-settings.json DESTINATION ${OSTREL_SHARE}/fixtures)
