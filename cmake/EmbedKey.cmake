# Derives the arrays `prikey` and `pubkey` from key_file and writes their definitions to output.
# Stops the configuration unless key_file is a usable key, and runs again when key_file changes.
function(zqr_embed_key key_file output)
  if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR
      "Embedding the key runs a small program. To cross-compile, set "
      "CMAKE_CROSSCOMPILING_EMULATOR (to `env`, if this machine can run the target's programs).")
  endif()

  get_filename_component(key_file "${key_file}" ABSOLUTE)
  get_filename_component(work_dir "${output}" DIRECTORY)
  file(MAKE_DIRECTORY "${work_dir}")

  try_run(ZQR_EMBED_KEY_STATUS ZQR_EMBED_KEY_BUILT
    "${work_dir}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_key.cpp"
    CXX_STANDARD 17
    LINK_LIBRARIES OpenSSL::Crypto
    COMPILE_OUTPUT_VARIABLE build_log
    RUN_OUTPUT_VARIABLE complaint
    ARGS "\"${key_file}\"" "\"${output}.new\"")
  if(NOT ZQR_EMBED_KEY_BUILT)
    message(FATAL_ERROR "Cannot build a program against OpenSSL:\n${build_log}")
  elseif(NOT ZQR_EMBED_KEY_STATUS EQUAL 0)
    message(FATAL_ERROR
      "ZQR_KEY_FILE must name an unencrypted 512-bit RSA private key.\n"
      " ${key_file}: ${complaint}")
  endif()

  file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
  file(REMOVE "${output}.new")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${key_file}")
endfunction()
