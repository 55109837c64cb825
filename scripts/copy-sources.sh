# Sourced by the Debian packaging scripts: copy_sources DIR copies
# the sources as they are in the work tree, without build folders and dist/,
# into DIR (from git's list of files where there is a checkout).
copy_sources() {
    local target=$1
    mkdir -p "$target"
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -co --exclude-standard -z | grep -zv '^dist/' | xargs -0 cp --parents -t "$target"
    else
        # What .gitignore leaves out, also without git: the caches that a
        # Python run writes beside its scripts among them.
        find . \( -path ./dist -o -path './build*' -o -path ./.git -o -name __pycache__ \
            -o -name node_modules -o -name '*.pyc' \) -prune -o -type f -print0 |
            xargs -0 cp --parents -t "$target"
    fi
    # The same modes whatever the umask of the checkout and of the copy: the
    # source package records them.
    chmod -R u+rwX,go+rX,go-w "$target"
}
