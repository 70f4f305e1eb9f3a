# Run by `cmake --install`: writes the desktop entry for the prefix of this install and installs
# it. Set before it: NV_DESKTOP_IN (the template), NV_BINDIR and NV_DATADIR (GNUInstallDirs'
# folders, relative to the prefix or absolute) and NV_SCRATCH (a folder to write the entry in).
foreach(dir NV_BINDIR NV_DATADIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
set(NV_EXEC "${NV_BINDIR}/nova-vanguard")
# A folder of this destination's own: installs to other places may run at the same time.
string(SHA1 nv_tag "$ENV{DESTDIR}|${NV_DATADIR}")
set(nv_entry_dir "${NV_SCRATCH}/desktop-entry-${nv_tag}")
configure_file("${NV_DESKTOP_IN}" "${nv_entry_dir}/nova-vanguard.desktop" @ONLY)
# file(INSTALL) puts DESTDIR in front, lists the file in the install manifest and says so.
file(INSTALL DESTINATION "${NV_DATADIR}/applications" TYPE FILE
     FILES "${nv_entry_dir}/nova-vanguard.desktop")
file(REMOVE_RECURSE "${nv_entry_dir}")
