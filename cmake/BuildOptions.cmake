# Compiler settings shared by every target.

option(OSTREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(OSTREL_TSAN "Build with ThreadSanitizer (for the server, whose HTTP threads share the game's state)" OFF)
# On in the presets and so in CI. Off by default, so that a compiler whose false reports we do not know yet (GCC
# 12 has some inside the standard library) still builds, with warnings.
option(OSTREL_WERROR "Treat warnings as errors" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
# The build tree is laid out as an installed copy is (cmake/Install.cmake): programs in bin/, the generated art in
# share/ostrel/res/. The programs look for their files beside their own bin/ folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(OSTREL_ART_DIR ${PROJECT_BINARY_DIR}/share/ostrel/res)
# Exported symbols give the stack traces of ErrorLog their function names.
set(CMAKE_ENABLE_EXPORTS ON)

# Option structs are filled with designated initialisers that leave the other members at their defaults.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(OSTREL_WERROR)
  add_compile_options(-Werror)
else()
  message(STATUS "Warnings are not errors here (OSTREL_WERROR is OFF); the presets and CI make them errors")
endif()

if(OSTREL_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
endif()
if(OSTREL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Paths are hashed relative to the source folder, so a fresh clone elsewhere reuses earlier objects.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
endif()
