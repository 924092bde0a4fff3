# The bundled collection's files for the copy tests, wherever they stand: in the
# words folder itself or in a lesson. Source it; SOURCE_DIR names the source tree.
: "${SOURCE_DIR:?SOURCE_DIR names the source tree}"

# content_file NAME: the full path of the bundled file of that name.
content_file() {
  find "$SOURCE_DIR/content/Parole" -maxdepth 2 -type f -name "$1" | head -1
}

# content_names PATTERN: the names of the bundled files matching it, sorted.
content_names() {
  find "$SOURCE_DIR/content/Parole" -maxdepth 2 -type f -name "$1" -printf '%f\n' | LC_ALL=C sort
}
