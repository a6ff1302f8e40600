# Deployment settings of the client. The program reads no command line and no
# environment, so a build for a wholesaler sets these cache variables instead.
set(TARNEVO_SERVER_HOST "127.0.0.1" CACHE STRING "Default application server host")
option(TARNEVO_SERVER_TLS "Reach the application server over TLS (https)" OFF)
set(TARNEVO_SERVER_CA "" CACHE FILEPATH
    "PEM file of the certificate(s) the servers must chain to, compiled in (empty: the system's trust store)")
set(TARNEVO_WEB_ROOT "http://127.0.0.1:8080/" CACHE STRING "Web root of the wholesaler's web server (ends with /)")
set(TARNEVO_UPDATE_ROOT "http://127.0.0.1:8080/" CACHE STRING "Root of the new-version download (ends with /)")
set(TARNEVO_COMPANY_SITE "http://127.0.0.1:8080/" CACHE STRING "Company web site of the general menu")
set(TARNEVO_ID_ALIAS_FROM "" CACHE STRING "Disk serial replaced by the identifier alias (empty: no alias)")
set(TARNEVO_ID_ALIAS_TO "" CACHE STRING "Machine identifier used instead of TARNEVO_ID_ALIAS_FROM")

# The pinned certificate travels inside the program, as a raw string.
set(TARNEVO_SERVER_CA_PEM "")
if(TARNEVO_SERVER_CA)
  file(READ "${TARNEVO_SERVER_CA}" TARNEVO_SERVER_CA_PEM)
  if(NOT TARNEVO_SERVER_CA_PEM MATCHES "-----BEGIN CERTIFICATE-----")
    message(FATAL_ERROR "TARNEVO_SERVER_CA holds no PEM certificate: ${TARNEVO_SERVER_CA}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TARNEVO_SERVER_CA}")
endif()
if(TARNEVO_SERVER_TLS)
  set(TARNEVO_SERVER_TLS_CPP true)
else()
  set(TARNEVO_SERVER_TLS_CPP false)
endif()

configure_file(${PROJECT_SOURCE_DIR}/cmake/deployment.h.in ${PROJECT_BINARY_DIR}/generated/deployment.h @ONLY)
