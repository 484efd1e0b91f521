# bash completion for kestrova-cli
_kestrova_cli() {
  local cur prev words cword
  _init_completion || return
  local commands="list assign delay playback clear raw apply validate watch verify"
  local command="" word
  for word in "${words[@]:1:cword-1}"; do
    case $word in
      list | assign | delay | playback | clear | raw | apply | validate | watch | verify) command=$word ;;
    esac
  done
  case $prev in
    --vid | --pid | --delay | --count | --timeout) return ;;
    --device) COMPREPLY=($(compgen -f -- "$cur")); return ;;
  esac
  case $command in
    "") COMPREPLY=($(compgen -W "--vid --pid --device --dry-run --help --version $commands" -- "$cur")) ;;
    assign) COMPREPLY=($(compgen -W "1 2 3 4 --delay --long-press mouse:left mouse:middle mouse:right" -- "$cur")) ;;
    delay) COMPREPLY=($(compgen -W "--long-press" -- "$cur")) ;;
    playback) COMPREPLY=($(compgen -W "single loop --power-on" -- "$cur")) ;;
    clear) COMPREPLY=($(compgen -W "--yes" -- "$cur")) ;;
    apply | validate) _filedir json ;;
    watch) COMPREPLY=($(compgen -W "--json --count --timeout" -- "$cur")) ;;
    verify)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--timeout" -- "$cur"))
      else
        _filedir json
      fi
      ;;
  esac
}
complete -F _kestrova_cli kestrova-cli
