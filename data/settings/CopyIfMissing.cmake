# Copies SOURCE to TARGET only when TARGET does not exist yet: the program rewrites the file
# with the user's choices, and a rebuild must not take them back.
if(NOT EXISTS "${TARGET}")
    file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
