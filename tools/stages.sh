# Sourced by the test scripts: `stage NAME` starts a stage and prints
# "== NAME"; each stage prints its time when the next starts or the script
# ends ("== NAME: 123 s"), so that a slow run shows where its time went.
stage_name=
stage_start=$SECONDS
end_stage() {
  if [ -n "$stage_name" ]; then
    echo "== $stage_name: $((SECONDS - stage_start)) s"
  fi
  stage_name=
}
stage() {
  end_stage
  stage_name=$1
  stage_start=$SECONDS
  echo "== $1"
}
