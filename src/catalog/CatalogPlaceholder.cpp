// Keeps the catalogue folder a part of the build until its first feature lands.
