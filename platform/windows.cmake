# (filled in as the windows and event loop are built)
