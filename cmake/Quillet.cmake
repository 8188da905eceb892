# Settings and helper functions shared by every folder's CMakeLists.txt.

# Programmer errors are checked (AFX_ASSERT) in every build but Release, the one users get.
add_compile_definitions($<$<NOT:$<CONFIG:Release>>:QUILLET_ASSERTS>)

if(WIN32)
    enable_language(RC)
    # ANSI build for Windows 7 headers. The program's own texts are UTF-8 (u8 literals) and reach the "A"
    # functions through CSystemText, in whatever code page the process has.
    add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 STRICT NOMINMAX WIN32_LEAN_AND_MEAN)
    add_link_options(-static -static-libgcc -static-libstdc++)
    # Reproducible binaries: no link time in the PE header, no build paths in what the compiler writes.
    add_link_options(-Wl,--no-insert-timestamp)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
    # The resource scripts are saved as UTF-8; their texts become UTF-16 in the resources.
    set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
else()
    if(QUILLET_SANITIZE)
        add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
        add_link_options(-fsanitize=address,undefined)
    endif()
endif()

# quillet_pure_library(name sources...): Win32-free logic, built by both kinds of build.
function(quillet_pure_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
