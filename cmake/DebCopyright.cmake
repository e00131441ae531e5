# Writes the package's /usr/share/doc/<package>/copyright in Debian's machine-readable format,
# with the publisher that title.txt names (`titlec package`) as the holder of the copyright:
#   cmake -DFACTS=PackageFacts.txt -DPACKAGE=name -DOUT=copyright -P DebCopyright.cmake
file(STRINGS "${FACTS}" _facts ENCODING UTF-8)
foreach(_line IN LISTS _facts)
  if(_line MATCHES "^([A-Za-z]+): (.*)$")
    set(_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT DEFINED _Publisher OR NOT DEFINED _PublisherMail OR NOT DEFINED _Homepage)
  message(FATAL_ERROR "${FACTS} does not give Publisher, PublisherMail and Homepage")
endif()
file(WRITE "${OUT}" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PACKAGE}
Upstream-Contact: ${_Publisher} <${_PublisherMail}>
Source: ${_Homepage}

Files: *
Copyright: ${_Publisher}
License: all-rights-reserved
 The e-book and this program that presents it are published by ${_Publisher}
 (${_Homepage}). All rights are reserved by the publisher; ask
 ${_PublisherMail} for any use the law does not already allow.
")
