# cmake -DSOURCE=REPOSITORY -DCOMMIT=COMMIT -DDIR=DIR -P build_previous_package.cmake
# Builds the package of COMMIT of the repository at SOURCE, in Release: the
# commit's tree in DIR/source, its build in DIR/build, the program as
# DIR/dorvallo_brisente.
find_package(Git REQUIRED)
file(REMOVE_RECURSE ${DIR}/source ${DIR}/build)
file(MAKE_DIRECTORY ${DIR}/source)
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} archive --format=tar -o ${DIR}/source.tar ${COMMIT}
                COMMAND_ERROR_IS_FATAL ANY)
file(ARCHIVE_EXTRACT INPUT ${DIR}/source.tar DESTINATION ${DIR}/source)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${DIR}/source -B ${DIR}/build -DCMAKE_BUILD_TYPE=Release
                        -DSCENARIO_TESTS=OFF -DSCENARIO_BENCHMARKS=OFF
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${DIR}/build --parallel --target dorvallo_brisente
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${DIR}/build/src/run/dorvallo_brisente ${DIR}/dorvallo_brisente)
