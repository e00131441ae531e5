object A: T
  L = (
    'x'
end
