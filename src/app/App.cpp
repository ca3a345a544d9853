// The app: command line, settings, backend choice.
