# bash completion for tintor2-table                        -*- shell-script -*-
# Subcommands, their options and file names; game data files (.wad) first.

# Completes file names ending in one of the given extensions (any letter case)
# and directories; when none match, every file name.
_tintor2_table_files()
{
    local ext pattern=""
    for ext in "$@"; do
        pattern+="${pattern:+|}$(sed 's/[[:alpha:]]/[\l&\u&]/g' <<<"$ext")"
    done
    _filedir "@($pattern)"
    if [[ ${#COMPREPLY[@]} -eq 0 ]]; then
        _filedir
    fi
}

_tintor2_table()
{
    local cur prev words cword split
    _init_completion -s || return

    local commands="build check preview apply export map info palette page"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            build | check | preview | apply | export | map | info | palette | page)
                command=${words[i]}
                break
                ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    case $prev in
        -o | --output)
            case $command in
                build) _tintor2_table_files dat ;;
                preview | palette) _tintor2_table_files png ;;
                export) _tintor2_table_files wad ;;
                page) _tintor2_table_files html ;;
            esac
            return
            ;;
        --palette)
            _tintor2_table_files wad
            return
            ;;
        --map)
            COMPREPLY=($(compgen -W 'gray brown red green yellow blue' -- "$cur"))
            return
            ;;
        --game)
            COMPREPLY=($(compgen -W 'DOOM Heretic' -- "$cur"))
            return
            ;;
        --as)
            # tintor2's own arguments; those with a space are escaped.
            local IFS=$'\n'
            COMPREPLY=($(compgen -W $'R\nC\nC A\n120\n120 A' -- "$cur"))
            COMPREPLY=("${COMPREPLY[@]// /\\ }")
            return
            ;;
        --scale)
            COMPREPLY=($(compgen -W '1 2 3 4 5 6 7 8' -- "$cur"))
            return
            ;;
        --map-file)
            _filedir
            return
            ;;
        --base | --name)
            return
            ;;
        --palette)
            _tintor2_table_files wad
            return
            ;;
    esac
    $split && return

    local options
    case $command in
        build) options='-o --output --base --force --help' ;;
        check) options='--base --help' ;;
        preview) options='--as --map --map-file --name -o --output --scale --base --palette --game --players --help' ;;
        apply) options='--as --map --map-file --name --base --palette --game --help' ;;
        export) options='--as --map --map-file --name -o --output --base --palette --game --help' ;;
        map) options='--map-file --name --help' ;;
        info) options='--game --help' ;;
        palette) options='-o --output --scale --palette --game --help' ;;
        page) options='-o --output --palette --base --help' ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    # The game data file comes first, then (for all but build) the table.
    local positionals=0
    for ((i = i + 1; i < cword; i++)); do
        case ${words[i]} in
            -o | --output | --map | --map-file | --name | --as | --scale | --base | --palette) ((i++)) ;;
            -*) ;;
            *) ((positionals++)) ;;
        esac
    done
    if [[ $command == map ]]; then
        # The translation first (unless --map-file gives it), then a file.
        if ((positionals == 0)) && [[ " ${words[*]} " != *" --map-file "* ]]; then
            COMPREPLY=($(compgen -W 'gray brown red green' -- "$cur"))
        elif ((positionals <= 1)); then
            _tintor2_table_files wad
        fi
    elif ((positionals == 0)); then
        _tintor2_table_files wad
    elif ((positionals == 1)) && [[ $command != build && $command != info && $command != palette ]]; then
        _tintor2_table_files dat
    else
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    fi
} &&
    complete -F _tintor2_table tintor2-table

# ex: filetype=sh
