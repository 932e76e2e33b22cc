# corvane_layer(<name> [libraries it stands on...])
#
# Declares the static library corvane_<name>. The layer's folders add their files with target_sources().
function(corvane_layer name)
    add_library(corvane_${name} STATIC)
    target_include_directories(corvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
    target_link_libraries(corvane_${name} PUBLIC ${ARGN})
endfunction()
