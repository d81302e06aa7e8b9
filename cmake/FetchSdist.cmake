# Source distributions of third-party C code come from the package registry by exact
# name and version, are checked against pinned sha256 hashes and are kept in a cache
# outside the build tree, so a rebuild or a second build directory downloads nothing.

set(QUARN_DEPS_CACHE "" CACHE PATH "Folder that caches the downloaded source distributions")
if(NOT QUARN_DEPS_CACHE)
  if(DEFINED ENV{QUARN_DEPS_CACHE})
    set(QUARN_DEPS_CACHE "$ENV{QUARN_DEPS_CACHE}")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(QUARN_DEPS_CACHE "$ENV{XDG_CACHE_HOME}/quarnhtml/sdists")
  else()
    set(QUARN_DEPS_CACHE "$ENV{HOME}/.cache/quarnhtml/sdists")
  endif()
endif()

function(_quarn_sha256_matches path expected result_var)
  set(${result_var} FALSE PARENT_SCOPE)
  if(EXISTS "${path}")
    file(SHA256 "${path}" actual)
    if(actual STREQUAL expected)
      set(${result_var} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# quarn_fetch_sdist(<package> <version> <archive file name> <sha256> <out var>)
# Sets <out var> to the verified archive's path, downloading it with pip when the cache
# does not hold it yet.
function(quarn_fetch_sdist package version archive sha256 out_var)
  set(cached "${QUARN_DEPS_CACHE}/${archive}")
  _quarn_sha256_matches("${cached}" "${sha256}" ok)
  if(NOT ok)
    message(STATUS "Fetching ${package}==${version} (source distribution)")
    set(staging "${QUARN_DEPS_CACHE}/.staging-${package}-${version}")
    file(REMOVE_RECURSE "${staging}")
    file(MAKE_DIRECTORY "${staging}")
    execute_process(
      COMMAND "${Python_EXECUTABLE}" -m pip download --quiet --no-deps
              --no-binary :all: --no-build-isolation --dest "${staging}"
              "${package}==${version}"
      RESULT_VARIABLE pip_result
      OUTPUT_VARIABLE pip_output
      ERROR_VARIABLE pip_output)
    set(downloaded "${staging}/${archive}")
    if(NOT pip_result EQUAL 0 OR NOT EXISTS "${downloaded}")
      file(REMOVE_RECURSE "${staging}")
      message(FATAL_ERROR
        "Cannot obtain the source distribution ${archive} of ${package}==${version}: "
        "the package registry did not provide it and the cache folder "
        "${QUARN_DEPS_CACHE} does not hold it.\n"
        "Either make the registry reachable for pip, or place the file (sha256 ${sha256}) "
        "in that folder (set QUARN_DEPS_CACHE to use another one).\n"
        "pip said:\n${pip_output}")
    endif()
    _quarn_sha256_matches("${downloaded}" "${sha256}" ok)
    if(NOT ok)
      file(SHA256 "${downloaded}" actual)
      file(REMOVE_RECURSE "${staging}")
      message(FATAL_ERROR
        "The source distribution ${archive} does not match its pinned hash: "
        "expected sha256 ${sha256}, got ${actual}. Refusing to build with it.")
    endif()
    file(RENAME "${downloaded}" "${cached}")
    file(REMOVE_RECURSE "${staging}")
  endif()
  set(${out_var} "${cached}" PARENT_SCOPE)
endfunction()

# quarn_extract_sdist(<archive> <destination> <out var>): unpacks once per build tree and
# sets <out var> to the archive's top folder.
function(quarn_extract_sdist archive destination out_var)
  get_filename_component(name "${archive}" NAME)
  string(REGEX REPLACE "\\.tar\\.gz$" "" top "${name}")
  set(stamp "${destination}/${top}.extracted")
  if(NOT EXISTS "${stamp}")
    file(REMOVE_RECURSE "${destination}/${top}")
    file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${destination}")
    file(WRITE "${stamp}" "${archive}\n")
  endif()
  set(${out_var} "${destination}/${top}" PARENT_SCOPE)
endfunction()
