# bash completion for tintor2                               -*- shell-script -*-
# Its one argument: R, C, a color number, then A for the whole body; or a help
# or version request. File names are never offered: tintor2 would read one as a
# color number.

_tintor2()
{
    local cur prev words cword
    _init_completion || return

    if ((cword == 1)); then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W 'R C' -- "$cur"))
        fi
    elif ((cword == 2)) && [[ ${words[1]} == [Cc] || ${words[1]} =~ ^[0-9]+$ ]]; then
        COMPREPLY=($(compgen -W 'A' -- "$cur"))
    fi
} &&
    complete -F _tintor2 tintor2

# ex: filetype=sh
