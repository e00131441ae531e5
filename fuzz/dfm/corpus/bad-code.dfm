object A: T
  S = #256
end
