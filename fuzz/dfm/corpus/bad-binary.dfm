object A: T
  B = {ABC}
end
