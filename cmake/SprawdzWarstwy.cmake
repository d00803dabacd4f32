# Fails when a source includes a header of a higher layer, or Qt outside the Qt layers.
# Run as: cmake -DZRODLA=<repository> -P SprawdzWarstwy.cmake
#
# Each layer may include its own headers and those of the layers it builds on.
set(dozwolone_route route)
set(dozwolone_analysis route analysis)
set(dozwolone_link route link)
set(dozwolone_app route analysis link app)
set(dozwolone_platform route analysis link app platform)
set(dozwolone_ui route analysis link app platform ui)
set(dozwolone_cli route analysis link app platform cli)
set(warstwy route analysis link app platform ui cli)
# The command line's tests run the window beside it, where both must agree.
set(dozwolone_testy_cli route analysis link app platform ui cli)
# Only these talk to Qt; the others build and test without it.
set(warstwy_qt platform ui cli)

set(bledy "")
foreach(warstwa IN LISTS warstwy)
  # A layer's own tests follow the layer's rule for Qt; they may include test helpers.
  file(GLOB_RECURSE pliki
       "${ZRODLA}/src/${warstwa}/*.h" "${ZRODLA}/src/${warstwa}/*.cpp"
       "${ZRODLA}/tests/${warstwa}/*.h" "${ZRODLA}/tests/${warstwa}/*.cpp")
  foreach(plik IN LISTS pliki)
    file(STRINGS "${plik}" dolaczenia REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH nazwa "${ZRODLA}" "${plik}")
    set(dozwolone ${dozwolone_${warstwa}})
    if(nazwa MATCHES "^tests/" AND DEFINED dozwolone_testy_${warstwa})
      set(dozwolone ${dozwolone_testy_${warstwa}})
    endif()
    foreach(wiersz IN LISTS dolaczenia)
      # Test helpers share folder names with the layers; only headers of src/ count.
      if(wiersz MATCHES "[<\"](([a-z]+)/[^>\"]+)[>\"]")
        set(cel "${CMAKE_MATCH_2}")
        list(FIND warstwy "${cel}" jest_warstwa)
        list(FIND dozwolone "${cel}" wolno)
        if(EXISTS "${ZRODLA}/src/${CMAKE_MATCH_1}" AND NOT jest_warstwa EQUAL -1
           AND wolno EQUAL -1)
          string(APPEND bledy "${nazwa}: ${warstwa} includes ${cel}: ${wiersz}\n")
        endif()
      endif()
      if(wiersz MATCHES "<(Q[A-Za-z]+|Qt[A-Za-z]+/[^>]+)>")
        list(FIND warstwy_qt "${warstwa}" wolno_qt)
        if(wolno_qt EQUAL -1)
          string(APPEND bledy "${nazwa}: Qt in ${warstwa}: ${wiersz}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(bledy)
  message(FATAL_ERROR "Layering broken:\n${bledy}")
endif()
message(STATUS "Layering holds")
